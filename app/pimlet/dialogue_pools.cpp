/*
 * Holds each character's greeting lines and hands them out by character type. Each pool is built
 * once, as a function-local static on the first call of its accessor. Every DialoguePools returned
 * afterwards shares that same pool through its pointer. Lines are kept exactly as written and in
 * order, with placeholders such as {playerName} left in braces.
 */
#include "app/pimlet/dialogue_pools.h"

#include <initializer_list>
#include <string_view>

namespace app {
namespace {

// An empty list gives an empty pool that is still not null.
DialoguePoolRef poolOf(std::initializer_list<std::string_view> lines) {
  auto pool = std::make_shared<DialoguePool>();
  for (std::string_view line : lines) {
    // Each view becomes an owned std::string inside its own shared const line, so single entries
    // can be shared on their own.
    pool->push_back({std::make_shared<const DialogueLine>(std::string(line))});
  }
  return pool;
}

const DialoguePoolRef& fustoGreetings() {
  // Fourteen lines, built on the first call only; C++ runs a function-local static's
  // initialisation once, even when threads race to it.
  static const DialoguePoolRef pool = poolOf({
      "I see that you're planning on eliminating some tasks today... Just remember that I'm 2 "
      "tasks ahead in the lead, heh",
      "Try all you might, feeble rival, but you won't accomplish that task in time! (Let me know "
      "if you need some help btw.)",
      "Are you, as the youths are calling it, locking in? Then I must follow suit!",
      "I didn't want to get out of bed today, but the thought of you training more than me shot "
      "me out the door",
      "Foolishness, {playerName}, foolishness. Attain power through focus!",
      "I'm always pleased to see you, I find myself working a lot harder when you're around...",
      "Any time you need advice, let me know. I only require you to bow very deeply and admit I'm "
      "smarter than you.",
      "Don't forget, I chose you as my rival because I expect great things from you.",
      "I'm only using about 20 percent of my power to get my tasks done, what about you?",
      "The old librarian says you've read more books than me this month. Unacceptable! I'm "
      "starting three tonight. At the same time.",
      "The shopkeeper challenged me to an arm-wrestling match. I let him win... so he'd stay "
      "motivated, obviously.",
      "That little pie-eating champion has more medals than me. A temporary setback, rival. "
      "Temporary!",
      "The bookworm sorted my training scrolls by color. I can't find a single one, and yet I've "
      "never felt more efficient.",
      "The lady on the hill washed my face without asking. A true warrior does not flinch... I "
      "flinched a little.",
  });
  // A reference to the static, which lives until the program exits, so callers may keep it.
  return pool;
}

const DialoguePoolRef& rimolaGreetings() {
  // Thirteen lines, built lazily in the same way as the Fusto pool.
  static const DialoguePoolRef pool = poolOf({
      "Oblin is really annoyed that I haven't given him a proper nickname but I mean, c'mon. "
      "That's just... Oblin.",
      "The old librarian let me reshelve the poetry section! Alphabetical by author, then by "
      "mood. She only sighed a little!",
      "Mister Competitive challenged me to a speed-reading race. I won, then made him flashcards "
      "so it's fair next time!",
      "I labeled every shelf in the shopkeeper's shop for him! He says he can't find anything "
      "now, but it looks sooo tidy.",
      "I'm trying to learn about 100 hobbies this year and I'm at 98. I really hope I make it...",
      "I'm getting high tea tomorrow! Nothing better than snacks organized by flavor and "
      "progression.",
      "Organization is the key to efficiency and efficiency is the key to success! Not sure what "
      "that's a key to yet.",
      "I get sooo motivated seeing you cross off your tasks. Let's make today a super productive "
      "one!",
      "Are you almost done over there? I kinda got distracted reading about Blobfish ehehe",
      "Go! Go! Go! If you can't do it, no one can! Defense! Defense! (are any of these working?)",
      "Don't forget to take breaks, you gotta take care of yourself in order to be optimal.",
      "I just heard that certain Sharks live for like 500 years! Imagine all the reading they "
      "do...",
      "Let me know if there's anything I can do to help! I just slammed a matcha and I'm raring "
      "to go! WOO",
  });
  // The same static is returned on every call, never a rebuilt copy.
  return pool;
}

const DialoguePoolRef& oblinGreetings() {
  // Thirteen lines, built lazily like the other two pools.
  static const DialoguePoolRef pool = poolOf({
      "Have you heard from Rimola lately? I challenged her to a pushup contest but no reply?",
      "I help Olvath clean the library but she always sighs when I start putting away the "
      "books... Am I doing something wrong?",
      "Quorl and I play this game where I hide in his shop and if he finds me, he throws me out! "
      "My record is 3 days!",
      "I love visiting Marwenn (she's so cool) but she always washes my face whenever I go...",
      "I got these pie-eating medals but nobody told me it was a competition, there was just free "
      "pie and I kept eating???",
      "You got this, Pardner! Don't forget that this guy believes in the you that believes in m- "
      "wait is that right?",
      "My schedule is a little packed with bug-hunts and water balloon fights but let me know if "
      "you need anything, Pardner.",
      "Keep trying even if you're not good at it! Babies aren't good at anything and everyone was "
      "a baby once!",
      "I'm always impressed with how much you get done. Even if you don't get anything done. I "
      "dunno, you're just cool!",
      "Don't let anyone tell you that you can't reach your dreams, Pardner!",
      "Ow... I lub eading thpicy food bud i dink i wend doo far dis dime... Hah...",
      "Please let me know when your best friend auditions are opening up, I'm so BEYOND ready "
      "with my submission.",
      "Just do your best, Pardner, I promise it's always going to be enough!",
  });
  // Callers get the one shared pool, never a copy of it.
  return pool;
}

}  // namespace

DialoguePools fustoDialoguePools() {
  // Only greetings is set; any other member keeps its default initializer.
  return {.greetings = fustoGreetings()};
}

DialoguePools rimolaDialoguePools() {
  // Each call gives a fresh DialoguePools that points at the one shared Rimola pool.
  return {.greetings = rimolaGreetings()};
}

DialoguePools oblinDialoguePools() {
  // Each call gives a fresh DialoguePools that points at the one shared Oblin pool.
  return {.greetings = oblinGreetings()};
}

// empty, oblin and oblinNegative, and any value cast from outside the enumerators, all fall
// through to Oblin's pools.
DialoguePools dialoguePoolsFor(MopiCharacterType type) {
  switch (type) {
    case MopiCharacterType::fusto:
      return fustoDialoguePools();
    case MopiCharacterType::rimola:
      return rimolaDialoguePools();
    default:
      return oblinDialoguePools();
  }
}

}  // namespace app
