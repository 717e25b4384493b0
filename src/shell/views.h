#pragma once
// The view routines every page uses: the layout loader with its messages, element texts and
// the slim scroll-bar style.
#include "toolkit/element.h"
#include "toolkit/names.h"

#include <QString>
#include <functional>

// Loads settings().viewsDir + file into the parent element and stores the root in page.
//  - parent null or dead: toast "未匹配到父对象" (error icon), false;
//  - file missing: toast "未找到到欲载入的视图.", false;
//  - the layout does not load: page becomes null, toast "视图载入失败.", false.
bool loadView(QWidget *parent, Element &page, const QString &file);
// The same without toasts (the layers of the shell and other direct loads); false on failure.
bool loadViewSilently(QWidget *parent, Element &page, const QString &file);

// The same, silently, with the root hidden: a page built ahead of its showing (toolkit/parking.h).
bool loadViewHidden(QWidget *parent, Element &page, const QString &file);

// How a page, form or layer loads its layout: through the loader (its toasts) or directly
// (silently: a missing file leaves nothing shown and the page counts as closed).
enum class ViewLoading { Loader, Direct };
bool loadView(QWidget *parent, Element &page, const QString &file, ViewLoading how);

// The text of an edit (empty for a null/dead element).
QString editText(QWidget *edit);
// Sets an edit's text; false for a null/dead element.
bool setEditText(QWidget *edit, const QString &text);
// The caption of a live button, otherwise empty.
QString buttonText(QWidget *button);
bool fileExists(const QString &path);

// The slim scroll-bar style (narrow, no arrow buttons, rounded light-grey slider) on a scroll
// view (any QAbstractScrollArea, including list boxes). No effect on null elements.
void styleScrollBars(QWidget *view);
// A long text (a notice, card keys) read-only in a multi-line edit with the slim bars: at most
// kShownNoticeChars of it (toolkit/shown_text.h). No effect on other elements.
void showLongText(QWidget *edit, const QString &text);

// The host elements of the two route parents.
QWidget *hostOf(const QString &parent); // "main" -> "@main:body", "back" -> "@back:body"

// Destroys an open page (or layer) element and forgets it: gone at once (names, sight), deleted
// when the program idles (retireElement), after the next page's reply and paint.
void closePage(Element &page);
