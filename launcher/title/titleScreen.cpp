// The launcher's title screen: the games found with their icons and descriptions, the
// chosen game's options with their captions between < > arrows, and Play, High scores and
// Quit; drawn over the dimmed attract demo, driven by key presses and clicks.
#include "titleScreen.h"

#include <algorithm>

#include "keyHints.h"
#include "optionChoices.h"

namespace {

// Lays out the title page, draws it and turns events into answers for the caller. draw() and
// handle() use the same rectangle methods, so clicks are tested against the layout that is drawn.
// The layout runs downwards: the games panel grows with its rows and description, and the options
// panel gets what is left above the launcher's line. The choice is held in chosen, selected and
// buttonAt, where selected at or past the option count means the row of buttons. Options and
// launcher choices change in place, while playing, quitting and opening pages are left to the
// caller through uiAction.
const int headingBottom = 104;  // the emblem, twice its 128x48 size, from y 8
const int panelX = 40, panelW = 560;
const int gameRowH = 40;
const int lineH = 10;           // description lines
const int optionRowH = 20;
const int optionsHeader = 24;   // "OPTIONS" above the first row
// Sits between the launcher's line, which ends at 366 + 20 = 386, and the key hint at 408.
const int messageY = 394;
// The label starts 16 pixels into its row and the left arrow 292, which leaves 276 pixels for
// these 34 characters, about 8 each.
const int labelWidth = 34;      // characters of an option's label
// Also places the right arrow, which follows the caption area: a larger value moves it towards the
// row's end.
const int captionWidth = 22;    // characters of a caption

}  // namespace

titleScreen::titleScreen(const std::vector<gameCard>& found) : games(found) {
    // Without a game the screen still works: it says so, and only Quit does anything useful.
    if (games.empty()) {
        gameCard none;
        none.name = "No games found";
        none.description = "Put a game's folder under games/ beside gamehost.";
        games.push_back(none);
    }
}

// An index outside the list leaves everything as it was. Otherwise the option line and the button
// start over, because both count within the lists of the game shown before.
void titleScreen::chooseGame(int index) {
    if (index < 0 || index >= static_cast<int>(games.size())) return;
    chosen = index;
    selected = 0;
    buttonAt = 0;
}

// Left and Right step through this list by position, so positions depend on the game: the fourth
// is the How to play button when there is such a page, and Controls when there is none.
std::vector<titleScreen::button> titleScreen::buttons() const {
    std::vector<button> row = {button::play, button::scores, button::quit};
    if (game().howTo) row.push_back(button::howTo);
    row.insert(row.end(), {button::controls, button::keepPointer, button::flashing});
    return row;
}

// buttonAt is a position in a row of six or seven buttons, so it is held to the last one before it
// is used as an index.
titleScreen::button titleScreen::chosenButton() const {
    std::vector<button> row = buttons();
    return row[static_cast<std::size_t>(std::min(buttonAt, static_cast<int>(row.size()) - 1))];
}

// Only the two launcher choices take effect here, and the caller hears of them through
// launcherChoice. The other buttons just name what the caller has to do.
uiAction titleScreen::press(button which) {
    switch (which) {
        case button::play: return uiAction::play;
        case button::scores: return uiAction::scores;
        case button::quit: return uiAction::quit;
        case button::howTo: return uiAction::howTo;
        case button::controls: return uiAction::controls;
        case button::keepPointer: keepPointer = !keepPointer; return uiAction::launcherChoice;
        case button::flashing: reduceFlashing = !reduceFlashing; return uiAction::launcherChoice;
    }
    return uiAction::none;
}

std::string titleScreen::focus() const {
    if (!onButtons()) {
        const gameOption& option = game().options[selected];
        return std::string("option ") + (option.name ? option.name : "");
    }
    // Indexed by the button's enum value, so the names must stay in the order of the enum,
    // whatever buttons the game shows.
    static const char* const names[] = {"play", "scores", "quit", "howto", "controls", "keeppointer", "flashing"};
    return names[static_cast<int>(chosenButton())];
}

int titleScreen::optionCount() const { return optionChoices::count(game().options); }

std::string titleScreen::caption(int line) const {
    if (line < 0 || line >= optionCount()) return std::string();
    // An empty string stands for no such line, while "?" stands for a line whose current choice
    // has no caption to show.
    std::string shown = optionChoices::current(game().options[line]);
    return shown.empty() ? "?" : shown;
}

// The lines left for the description once the game rows and one option line have their place.
int titleScreen::descriptionRoom() const {
    // The fixed parts leave 171 pixels, less 40 for each game row: one game gives 131 / 10 = 13
    // lines, capped at 12 below, and three give 51 / 10 = 5. This must not ask gamesPanel() for
    // its height, because that calls description(), which calls this method again.
    int free = launcherLineY - 6 - 9 - (optionsHeader + optionRowH + 8) - (headingBottom + 8) - 16 -
               visibleGameRows() * gameRowH;
    return std::max(2, std::min(descriptionLines, free / lineH));
}

std::vector<std::string> titleScreen::description() const {
    std::vector<std::string> lines = uiStyle::wrap(game().description, descriptionWidth);
    if (static_cast<int>(lines.size()) > descriptionRoom()) {
        lines.resize(static_cast<std::size_t>(descriptionRoom()));
        // The dots can make the last line too long, so it is fitted to the width once more.
        lines.back() = uiStyle::fit(lines.back() + "...", descriptionWidth);
    }
    return lines;
}

int titleScreen::visibleGameRows() const { return std::min(static_cast<int>(games.size()), maxGameRows); }

// With three rows and game 4 chosen (counted from 0) the first row is game 2, so the chosen one is
// at the bottom. Games 0 to 2 need no scrolling.
int titleScreen::firstGameRow() const {
    // The chosen game stays in view: the list scrolls when it is further down.
    return std::max(0, chosen - (maxGameRows - 1));
}

// The height follows the description as cut to its room, so choosing another game can move
// everything placed below this panel.
uiRect titleScreen::gamesPanel() const {
    int h = 8 + visibleGameRows() * gameRowH + static_cast<int>(description().size()) * lineH + 8;
    return uiRect(panelX, headingBottom + 8, panelW, h);
}

uiRect titleScreen::gameRow(int index) const {
    int row = index - firstGameRow();
    // A game scrolled out of view gets the empty rectangle, which drawGames() skips by its zero
    // width.
    if (index < 0 || index >= static_cast<int>(games.size()) || row < 0 || row >= visibleGameRows()) return uiRect();
    uiRect panel = gamesPanel();
    return uiRect(panel.x + 4, panel.y + 4 + row * gameRowH, panel.w - 8, gameRowH);
}

int titleScreen::visibleOptionRows() const {
    int top = gamesPanel().bottom() + 9;
    // One game with a one-line description makes a panel 66 high from y 112, which leaves about
    // 141 pixels here, or 7 rows. The result is at least 1 even without options.
    int room = (launcherLineY - 6 - top - optionsHeader - 8) / optionRowH;
    return std::max(1, std::min(optionCount(), room));
}

// On the row of buttons the list stays as it was at its last line.
int titleScreen::firstOptionRow() const {
    return std::max(0, std::min(selected, optionCount() - 1) - (visibleOptionRows() - 1));
}

uiRect titleScreen::optionsPanel() const {
    // One row is kept for the line saying that the game has no options.
    int rows = optionCount() > 0 ? visibleOptionRows() : 1;
    return uiRect(panelX, gamesPanel().bottom() + 9, panelW, optionsHeader + rows * optionRowH + 8);
}

// Takes the option's index in the whole list, not its row on screen. The arrows and the caption
// area are placed from this rectangle and are empty whenever it is.
uiRect titleScreen::optionRow(int line) const {
    int row = line - firstOptionRow();
    if (line < 0 || line >= optionCount() || row < 0 || row >= visibleOptionRows()) return uiRect();
    uiRect panel = optionsPanel();
    return uiRect(panel.x + 8, panel.y + optionsHeader + row * optionRowH, panel.w - 16, optionRowH - 2);
}

// Ends 316 pixels into the row, 4 before the caption area begins at 320.
uiRect titleScreen::leftArrow(int line) const {
    uiRect row = optionRow(line);
    return row.w ? uiRect(row.x + 292, row.y + 1, 24, row.h - 2) : uiRect();
}

uiRect titleScreen::captionArea(int line) const {
    uiRect row = optionRow(line);
    return row.w ? uiRect(row.x + 320, row.y, captionWidth * uiStyle::glyph, row.h) : uiRect();
}

uiRect titleScreen::rightArrow(int line) const {
    uiRect row = optionRow(line);
    return row.w ? uiRect(row.x + 320 + captionWidth * uiStyle::glyph + 4, row.y + 1, 24, row.h - 2) : uiRect();
}

// Writes into the caller's option table, so the new value is there without being handed over. A
// line outside the list, or an option without captions, is left alone.
void titleScreen::change(int line, int step) {
    if (line < 0 || line >= optionCount()) return;
    gameOption& option = game().options[line];
    int count = static_cast<int>(optionChoices::captions(option).size());
    if (count == 0) return;
    // An index outside the list (which means the game's default) starts again from the top.
    if (option.current < 0 || option.current >= count)
        option.current = 0;
    else
        option.current = ((option.current + step) % count + count) % count;
}

// The caller must act on what this returns: none also covers changes already made here, such as
// another line or option value. Each key case returns, so the code after the switch sees only the
// other events.
uiAction titleScreen::handle(const uiEvent& event) {
    int lines = optionCount();
    if (event.type == uiEvent::kind::key) {
        switch (event.scancode) {
            // From the buttons, where selected equals the count, this goes to the last option: 3
            // becomes 2 with three options. Without options it stays at 0, which is still the row
            // of buttons.
            case KEY_UP: selected = std::max(0, std::min(lines, selected) - 1); return uiAction::none;
            case KEY_DOWN:
                // Into the row of buttons, which starts on Play.
                if (selected < lines && ++selected == lines) buttonAt = 0;
                return uiAction::none;
            case KEY_LEFT:
            case KEY_RIGHT: {
                int step = event.scancode == KEY_LEFT ? -1 : 1;
                if (!onButtons()) {
                    change(selected, step);
                } else {
                    int last = static_cast<int>(buttons().size()) - 1;
                    // The row of buttons stops at both ends, unlike an option's choices, which go
                    // round.
                    buttonAt = std::max(0, std::min(last, buttonAt + step));
                }
                return uiAction::none;
            }
            case KEY_ENTER:
            // On an option line Enter plays at once, so a player need not go down to the Play
            // button first.
            case KEY_ENTER_PAD: return onButtons() ? press(chosenButton()) : uiAction::play;
            case KEY_H: return uiAction::scores;
            case KEY_K: keepPointer = !keepPointer; return uiAction::launcherChoice;
            case KEY_R: reduceFlashing = !reduceFlashing; return uiAction::launcherChoice;
            case KEY_C: return uiAction::controls;
            // The key is tied to the page just as the button is, so a game without one gives no
            // answer.
            case KEY_F1: return game().howTo ? uiAction::howTo : uiAction::none;
            case KEY_ESC: return uiAction::quit;
            case KEY_TAB:
            case KEY_PGDN:
            case KEY_PGUP: {
                int count = static_cast<int>(games.size());
                if (count < 2) return uiAction::none;
                int step = event.scancode == KEY_PGUP ? -1 : 1;
                // Adding the count keeps the sum from going negative: Page Up from game 0 of 3
                // gives (0 - 1 + 3) % 3 = 2.
                chooseGame((chosen + step + count) % count);
                return uiAction::gameChanged;
            }
            default: return uiAction::none;
        }
    }
    if (event.button != 1) return uiAction::none;
    int x = event.x, y = event.y;
    if (playButton().contains(x, y)) return uiAction::play;
    if (scoresButton().contains(x, y)) return uiAction::scores;
    if (quitButton().contains(x, y)) return uiAction::quit;
    if (game().howTo && howToButton().contains(x, y)) return uiAction::howTo;
    if (keepPointerButton().contains(x, y)) {
        keepPointer = !keepPointer;
        return uiAction::launcherChoice;
    }
    if (flashingButton().contains(x, y)) {
        reduceFlashing = !reduceFlashing;
        return uiAction::launcherChoice;
    }
    if (controlsButton().contains(x, y)) return uiAction::controls;
    // The loop goes over the whole list, and lines scrolled out of view have empty rectangles.
    for (int line = 0; line < lines; ++line) {
        if (!optionRow(line).contains(x, y)) continue;
        selected = line;
        if (leftArrow(line).contains(x, y)) change(line, -1);
        if (rightArrow(line).contains(x, y) || captionArea(line).contains(x, y)) change(line, +1);
        return uiAction::none;
    }
    for (int index = 0; index < static_cast<int>(games.size()); ++index) {
        // A click on the game already chosen is passed over, because chooseGame() would send its
        // option line back to the top.
        if (!gameRow(index).contains(x, y) || index == chosen) continue;
        chooseGame(index);
        return uiAction::gameChanged;
    }
    return uiAction::none;
}

void titleScreen::drawGames(BITMAP* target) const {
    uiRect panel = gamesPanel();
    uiStyle::panel(target, panel);
    int white = uiStyle::white(target), grey = uiStyle::grey(target), yellow = uiStyle::yellow(target);
    for (int index = 0; index < static_cast<int>(games.size()); ++index) {
        uiRect row = gameRow(index);
        if (!row.w) continue;
        const gameCard& card = games[static_cast<std::size_t>(index)];
        // A single game is not marked, as there is nothing to choose between.
        if (index == chosen && games.size() > 1)
            rectfill(target, row.x, row.y, row.right(), row.bottom(), uiStyle::band(target));
        int iconX = row.x + 8, iconY = row.y + 4;
        if (card.icon)
            uiStyle::picture(target, card.icon, iconX, iconY, 1);
        else
            rect(target, iconX, iconY, iconX + 31, iconY + 31, grey);
        std::string heading = card.name + (card.version.empty() ? "" : "  " + card.version);
        textout_ex(target, font, uiStyle::fit(heading, 60).c_str(), row.x + 52, row.y + 8, yellow, -1);
        if (!card.author.empty())
            textout_ex(target, font, uiStyle::fit("by " + card.author, 60).c_str(), row.x + 52, row.y + 22, grey, -1);
    }
    std::vector<std::string> lines = description();
    // Starts right below the last visible row, using the same 8 pixels and row height that
    // gamesPanel() counts, so the text and the panel's height must be changed together.
    int top = panel.y + 8 + visibleGameRows() * gameRowH;
    for (std::size_t i = 0; i < lines.size(); ++i)
        textout_ex(target, font, lines[i].c_str(), panel.x + 56, top + static_cast<int>(i) * lineH, white, -1);
}

void titleScreen::drawOptions(BITMAP* target, int mouseX, int mouseY) const {
    uiRect panel = optionsPanel();
    uiStyle::panel(target, panel);
    int white = uiStyle::white(target), grey = uiStyle::grey(target), yellow = uiStyle::yellow(target);
    textout_centre_ex(target, font, "OPTIONS", panel.centreX(), panel.y + 8, white, -1);
    int lines = optionCount();
    if (lines == 0) {
        textout_centre_ex(target, font, "This game has no options.", panel.centreX(), panel.y + optionsHeader + 5,
                          grey, -1);
        return;
    }
    for (int line = 0; line < lines; ++line) {
        uiRect row = optionRow(line);
        if (!row.w) continue;
        const gameOption& option = game().options[line];
        bool current = line == selected;
        if (current) rectfill(target, row.x, row.y, row.right(), row.bottom(), uiStyle::band(target));
        // A missing or empty label falls back to the option's name.
        const char* label = option.label && *option.label ? option.label : option.name;
        textout_ex(target, font, uiStyle::fit(label, labelWidth).c_str(), row.x + 16, row.textY(),
                   current ? white : yellow, -1);
        uiRect left = leftArrow(line), right = rightArrow(line), middle = captionArea(line);
        uiStyle::button(target, left, "<", left.contains(mouseX, mouseY));
        uiStyle::button(target, right, ">", right.contains(mouseX, mouseY));
        textout_centre_ex(target, font, uiStyle::fit(caption(line), captionWidth).c_str(), middle.centreX(),
                          middle.textY(), white, -1);
    }
    // More options than fit: small marks say the list goes on.
    if (firstOptionRow() > 0) textout_ex(target, font, "^", panel.right() - 12, panel.y + 8, grey, -1);
    // The first line shown plus the rows on screen gives the line after the last one seen: 0 + 7
    // with 10 options leaves more below.
    if (firstOptionRow() + visibleOptionRows() < lines)
        textout_ex(target, font, "v", panel.right() - 12, panel.bottom() - 10, grey, -1);
}

std::string titleScreen::keepPointerLabel() const {
    return std::string("Pointer kept in window: ") + (keepPointer ? "on" : "off") + " (K)";
}

std::string titleScreen::flashingLabel() const {
    return std::string("Reduce flashing: ") + (reduceFlashing ? "on" : "off") + " (R)";
}

// The hint depends on the device, on whether there are options or other games, and on where the
// choice is, so it is made afresh for each drawing.
std::string titleScreen::keyHint(inputDevice device) const {
    return keyHints::title(device, optionCount() > 0, games.size() > 1, onButtons());
}

void titleScreen::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    const gameCard& card = game();
    // The doubled picture has to fit both the screen's width and the 104 pixels of heading. One of
    // 128x48 becomes 96 high and lands at y (112 - 96) / 2 = 8; a larger one is drawn once at its
    // own size.
    if (card.emblem && card.emblem->w * 2 <= uiStyle::screenW && card.emblem->h * 2 <= headingBottom)
        uiStyle::picture(target, card.emblem, (uiStyle::screenW - card.emblem->w * 2) / 2,
                    (headingBottom + 8 - card.emblem->h * 2) / 2, 2);
    else if (card.emblem)
        uiStyle::picture(target, card.emblem, (uiStyle::screenW - card.emblem->w) / 2, 8, 1);
    else
        uiStyle::bigText(target, uiStyle::fit(card.name, 18), uiStyle::screenW / 2, 36, 4, uiStyle::yellow(target));

    drawGames(target);
    drawOptions(target, mouseX, mouseY);

    if (!message.empty())
        textout_centre_ex(target, font, uiStyle::fit(message, 76).c_str(), uiStyle::screenW / 2, messageY,
                          uiStyle::yellow(target), -1);
    std::string hint = keyHint(device);
    textout_centre_ex(target, font, hint.c_str(), uiStyle::screenW / 2, keyHintY(), uiStyle::white(target), -1);

    // The mouse shows the button under it; the keys and a pad the one Enter presses.
    bool keys = device != inputDevice::mouse;
    // Hovering lights a button whatever the device, so with the keys in use two can be lit
    // together: the one under the mouse and the one Enter presses.
    auto lit = [&](button which, const uiRect& area) {
        return area.contains(mouseX, mouseY) || (keys && onButtons() && chosenButton() == which);
    };
    uiStyle::button(target, playButton(), "Play (Enter)", lit(button::play, playButton()));
    uiStyle::button(target, scoresButton(), "High scores (H)", lit(button::scores, scoresButton()));
    uiStyle::button(target, quitButton(), "Quit (Esc)", lit(button::quit, quitButton()));
    // Drawn under the same condition by which handle() accepts a click there, so the corner stays
    // empty and dead for a game without the page.
    if (card.howTo) uiStyle::button(target, howToButton(), "How to play (F1)", lit(button::howTo, howToButton()));
    uiStyle::button(target, keepPointerButton(), keepPointerLabel(), lit(button::keepPointer, keepPointerButton()));
    uiStyle::button(target, flashingButton(), flashingLabel(), lit(button::flashing, flashingButton()));
    uiStyle::button(target, controlsButton(), "Controls (C)", lit(button::controls, controlsButton()));
}
