#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Fills the player name into every "{playerName}" of `text`: the name without white space at
// either end, or "friend" when there is no name or nothing is left of it. A text without the
// placeholder comes back unchanged.
std::string resolveDialogueText(std::string_view text,
                                const std::optional<std::string>& playerName);

// One line the companion says; its text may name the user through "{playerName}".
class DialogueLine {
 public:
  explicit DialogueLine(std::string text) : text(std::move(text)) {}

  // The text as shown to a user of that name.
  std::string forDisplay(const std::optional<std::string>& playerName) const {
    return resolveDialogueText(text, playerName);
  }

  const std::string text;
};

// Lines are constant values shared by the pools and the controller that shows them.
using DialogueLineRef = std::shared_ptr<const DialogueLine>;
using DialogueSequence = std::vector<DialogueLineRef>;

}  // namespace app
