/*
 * Runs a leaderboard screen from the load request to the finished rows. StartLoadRanking shows the
 * loading line and calls the load action; a successful answer with rows goes through
 * SetRankEntries to UpdateEntryies, which rebuilds the column, while other answers change the tips
 * line. Awake has to run first, since it finds the scroll view and the tips text that these steps
 * write to. A missing widget is logged or skipped, and the rest of the panel carries on without
 * it.
 */
#include "social/custom_leaderboard_panel.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/player_rank_item.hpp"
#include "ui_helpers/localization_text_extension.hpp"

namespace prism {
namespace {

// The first object of that name anywhere under `root`, depth first: the
// layouts are free to group the screen's parts.
GameObject* FindUnder(const GameObject& root, std::string_view name) {
    // A child is compared before its own descendants, and its whole branch is searched before the
    // next sibling. `root` itself is not compared, and whether an object is active plays no part.
    for (const auto& child : root.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

float CustomLeaderboardPanel::cellHeight() {
    // A square screen counts as wide.
    return Screen::width() < Screen::height() ? TALL_CELL_HEIGHT : WIDE_CELL_HEIGHT;
}

void CustomLeaderboardPanel::Awake() {
    rankingScrollView = gameObject().GetComponentInChildren<ScrollRect>(/*includeInactive=*/true);
    const GameObject* button = FindUnder(gameObject(), EDIT_NAME_BUTTON);
    // A layout without this button is accepted silently; AllowEditPlayerName then answers false.
    editPlayerNameButton = button ? button->GetComponent<Button>() : nullptr;
    const GameObject* tips = FindUnder(gameObject(), TIPS_TEXT);
    tipsText = tips ? tips->GetComponent<Text>() : nullptr;
    if (!rankingScrollView) Log::Error(Describe() + ": no scroll view among its children; no rows are shown");
    if (!tipsText) Log::Error(Describe() + ": no text " + TIPS_TEXT + "; the loading state is not shown");
    // Stays hidden until UpdateEntryies has rows to show.
    if (ScrollRect* view = rankingScrollView.Get()) view->gameObject().SetActive(false);
    // The editor is closed here only if editPlayerNamePanel was already set when Awake runs.
    if (EditPlayerNamePanel* editor = editPlayerNamePanel.Get()) editor->ClosePanel();
}

void CustomLeaderboardPanel::SetLeaderboard(std::shared_ptr<IRankBoard> board, std::shared_ptr<ILocalPlayer> user) {
    leaderboard = std::move(board);
    player = std::move(user);
    // Without a board, or with an untitled one, the title text keeps what it showed before.
    if (leaderboard && !leaderboard->title().empty()) SetTitleLocalizaion(leaderboard->title());
}

void CustomLeaderboardPanel::StartLoadRanking() {
    ShowTips(LOADING_TERM);
    if (!loadEntriesAction) return;
    // Holds a Ref instead of `this`, because the answer may come after the panel has been
    // destroyed. The stored entries are replaced only by a successful answer that has rows.
    loadEntriesAction([self = Ref<CustomLeaderboardPanel>(this)](bool success, std::vector<RankEntry> rows) {
        CustomLeaderboardPanel* panel = self.Get();
        // Closed meanwhile: the answer has nowhere to go.
        if (!panel || panel->IsDestroying()) return;
        if (!success) {
            panel->ShowTips(FAILURE_TERM);
        } else if (rows.empty()) {
            panel->ShowTips(NO_ENTRY_TERM);
        } else {
            panel->SetRankEntries(std::move(rows));
            if (Text* tips = panel->tipsText.Get()) tips->gameObject().SetActive(false);
        }
    });
}

void CustomLeaderboardPanel::SetRankEntries(std::vector<RankEntry> rows) {
    entries = std::move(rows);
    UpdateEntryies();
}

// Rebuilds the whole column from `entries`; no row is reused.
void CustomLeaderboardPanel::UpdateEntryies() {
    ScrollRect* view = rankingScrollView.Get();
    if (!view) return;
    if (entries.empty()) {
        view->gameObject().SetActive(false);
        return;
    }
    view->gameObject().SetActive(true);
    RectTransform* content = view->content.Get();
    if (!content) {
        Log::Error(Describe() + ": its scroll view has no content; no rows are shown");
        return;
    }
    if (!itemTemplate) {
        Log::Error(Describe() + ": no itemTemplate; no rows are shown");
        return;
    }
    // Rows of an earlier layout make way for the new ones.
    for (const auto& old : content->gameObject().children()) Destroy(*old);
    // Read once, so the content's height and the row positions agree within one layout.
    const float height = cellHeight();
    // Ten entries at 72 units make the content 720 high, which gives the scroll view its range.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height * float(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        GameObject& row = Instantiate(*itemTemplate, &content->gameObject());
        // Negative goes down: at 72 units a row, the first is at 0 and the third at -144. Rows are
        // spaced by this height but not resized to it.
        row.transform().localPosition.y = -(float(i) * height);
        // A row without the component keeps its place in the column, and the error is logged for
        // each such row.
        if (PlayerRankItem* item = row.GetComponent<PlayerRankItem>())
            item->SetEntry(entries[i]);
        else
            Log::Error(Describe() + ": its itemTemplate has no PlayerRankItem");
    }
}

// The button's own active flag is the stored setting; there is no separate field to keep in step
// with it.
bool CustomLeaderboardPanel::AllowEditPlayerName() const {
    const Button* button = editPlayerNameButton.Get();
    return button && button->gameObject().activeSelf();
}

void CustomLeaderboardPanel::SetAllowEditPlayerName(bool allow) {
    if (Button* button = editPlayerNameButton.Get()) button->gameObject().SetActive(allow);
}

void CustomLeaderboardPanel::SetTitleLocalizaion(const std::string& term) {
    // Looked up on each call, so setting the title does not depend on Awake having run.
    const GameObject* title = FindUnder(gameObject(), TITLE_TEXT);
    Text* text = title ? title->GetComponent<Text>() : nullptr;
    if (!text || !LocalizationTextExtension::SetLocalizedTerm(*text, term))
        Log::Error(Describe() + ": no localised text " + TITLE_TEXT + "; the title \"" + term + "\" is not shown");
}

void CustomLeaderboardPanel::OnClickEditPlayerName() {
    if (EditPlayerNamePanel* editor = editPlayerNamePanel.Get())
        editor->ShowEditPlayername(player ? player->userName() : std::string());
    else
        Log::Error(Describe() + ": no editPlayerNamePanel; the name cannot be edited");
}

void CustomLeaderboardPanel::OnClickClose() {
    // Hidden first, so the panel leaves the view at once even if the destruction completes later.
    gameObject().SetActive(false);
    Destroy(gameObject());
}

void CustomLeaderboardPanel::ShowTips(const char* term) {
    Text* tips = tipsText.Get();
    if (!tips) return;
    // An earlier load may have hidden the line, so it is switched on again before its words
    // change.
    tips->gameObject().SetActive(true);
    if (!LocalizationTextExtension::SetLocalizedTerm(*tips, term))
        Log::Error(Describe() + ": " + TIPS_TEXT + " has no Localize; \"" + term + "\" is not shown");
}

}  // namespace prism
