#pragma once

#include <memory>
#include <vector>

#include "app/models/mopi_character_type.h"
#include "app/views/dialogue/dialogue_line.h"

namespace app {

// What a character can say in one situation: one-line sequences, in a fixed order (the greeting
// picker works on their indices).
using DialoguePool = std::vector<DialogueSequence>;
using DialoguePoolRef = std::shared_ptr<const DialoguePool>;

// The pools of one character; the pools are constants shared by every record.
struct DialoguePools {
  DialoguePoolRef greetings;
};

DialoguePools fustoDialoguePools();
DialoguePools rimolaDialoguePools();
DialoguePools oblinDialoguePools();

// The pools of a character type: fusto gets Fusto's, rimola Rimola's and every other type
// Oblin's.
DialoguePools dialoguePoolsFor(MopiCharacterType type);

}  // namespace app
