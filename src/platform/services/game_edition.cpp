/*
 * Keeps the edition in one process-wide variable, which reads as Desktop until Set changes it.
 */
#include "platform/services/game_edition.hpp"

namespace prism {
namespace {
GameEditionKind& Slot() {
    static GameEditionKind kind = GameEditionKind::Desktop;
    return kind;
}
}  // namespace

GameEditionKind GameEdition::Current() { return Slot(); }
void GameEdition::Set(GameEditionKind kind) { Slot() = kind; }

}  // namespace prism
