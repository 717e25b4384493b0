#pragma once
// How the window's side menu gives up width to the pages in narrow windows. It is at its full
// width in wide windows and narrower (every caption still whole) as the window narrows; below a
// width where the lists would otherwise scroll sideways it is folded away, leaving its fold
// handle. A fold or unfold the user chose holds at every width and is kept in "config.ini"
// (key "window/menuFolded").
#include <optional>

inline constexpr int kSideMenuWidth = 200;
inline constexpr int kNarrowSideMenuWidth = 148;
// The room the pages get beside the menu before it narrows.
inline constexpr int kPagesRoomBesideMenu = 1132;
// Below this window width the menu is folded unless the user unfolded it.
inline constexpr int kFoldMenuBelow = 1200;

struct SideMenuFit
{
    bool folded = false;
    int width = kSideMenuWidth; // while unfolded
    bool operator==(const SideMenuFit &) const = default;
};

// The menu's form in a window that wide, with the user's choice, if any.
SideMenuFit sideMenuFit(int windowWidth, std::optional<bool> chosenFold);

// The user's kept choice; nullopt when none was made.
std::optional<bool> keptMenuFold();
void keepMenuFold(bool folded);

class QWidget;

// Keeps the frame's side menu in the form its width calls for, again whenever the frame is
// resized; the fold handle (a button) folds and unfolds it, and the choice is kept. Nothing
// without a menu or a handle.
void fitSideMenu(QWidget *frame, QWidget *menu, QWidget *fold);
