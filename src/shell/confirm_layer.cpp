// The confirm layer: a question with OK and cancel over the window.
#include "platform/gbk_text.h"
#include "shell/layer_host.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/widgets.h"

#include <QShortcut>

namespace {

// The name an open confirm layer is found by: ask refuses a second question while it is live, and
// confirmLayer returns it.
const char *const kSureLayer = "@layerSure:main";

} // namespace

bool ask(const QString &question, QWidget *owner, std::function<void()> yes, bool hideCancel)
{
    if (isLive(elementByName(kSureLayer)))
        return false;
    Element root;
    if (!loadViewSilently(layerHost(), root, QStringLiteral("layerSure.xml")))
        return false;
    setTopmost(root, true);
    QWidget *msg = elementByName(QStringLiteral("@layerSure:msg"));
    setElementText(msg, question);

    // Whatever answers first closes the layer; yes runs after the layer is gone, so that a second
    // question can take its place.
    const Element owned(owner);
    // Kept beside owned because isLive(owned) cannot tell a question asked without an owner, whose
    // yes still runs, from one whose owner has gone since, whose yes must not.
    const bool hasOwner = owner != nullptr;
    auto answer = [root, owned, hasOwner, yes = std::move(yes)](bool accepted) {
        // Clicks and shortcuts hold copies of this one closure; an answer that comes after the
        // layer has gone stops here, so yes runs at most once.
        if (!isLive(root))
            return;
        destroyElement(root);
        if (accepted && yes && (!hasOwner || isLive(owned)))
            yes();
    };
    QWidget *ok = elementByName(QStringLiteral("@layerSure:oper"));
    QWidget *cancel = elementByName(QStringLiteral("@layerSure:cancel"));
    registerEvent(elementByName(QStringLiteral("@layerSure:out")), Event::Click,
                  [answer] { answer(false); });
    registerEvent(cancel, Event::Click, [answer] { answer(false); });
    registerEvent(ok, Event::Click, [answer] { answer(true); });
    if (hideCancel)
        showElement(cancel, false);
    // Keyboard: Enter answers yes, Escape no (the shortcuts die with the layer).
    for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // With this context the keys work while the focus is in root or one of its children.
        auto *shortcut = new QShortcut(key, root, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, root, [answer] { answer(true); });
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), root, nullptr, nullptr,
                                 Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, root, [answer] { answer(false); });
    // Nine Chinese characters take 18 bytes and get the width 200; ten take 20 and keep the
    // layout's own. Set before the layer is laid out, so that its place is worked out with this
    // width.
    if (gbkByteLength(question) < 20)
        setLayoutWidth(msg, QStringLiteral("200"));
    layOutLayerNow(root);
    // Puts the focus inside the layer, which the shortcuts above need in order to fire.
    if (isLive(ok))
        ok->setFocus();
    return true;
}

bool askTwice(const QString &first, const QString &second, QWidget *owner,
              std::function<void()> yes)
{
    const Element owned(owner);
    // The result tells whether the first question was shown. The second is asked from the first's
    // yes, when that layer is already destroyed, so ask's check for an open layer lets it through.
    return ask(first, owner, [second, owned, yes = std::move(yes)] { ask(second, owned, yes); });
}

QWidget *confirmLayer()
{
    QWidget *root = elementByName(kSureLayer);
    return isLive(root) ? root : nullptr;
}
