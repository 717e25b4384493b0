/*
 * Runs a picker whose six columns and preview box show one moment. attachDatePicker() makes a
 * click on the edit box call openDatePicker(), which opens the anchored layer, loads a DateWheel
 * from the box's text and wires the events. Turning a column steps the wheel and rewrites the
 * preview; typing in the preview refills the wheel and redraws the columns. The single PickerState
 * is reused from one opening to the next, and a confirmed moment goes to the anchored target just
 * before the layer closes.
 */
#include "ui/date_picker.h"

#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/names.h"
#include "ui/anchored_layer.h"
#include "ui/date_time_text.h"
#include "ui/date_wheel.h"

#include <QLineEdit>
#include <optional>

namespace {
const QString kTable = QStringLiteral("layerDate");
const char *const kColumnNames[DateWheel::ColumnCount] = {"y", "m", "d", "h", "min", "s"};

struct PickerState
{
    QDateTime start;
    std::optional<DateWheel> wheel;
    bool writingPreview = false;
};

PickerState &state()
{
    static PickerState s;
    return s;
}

QWidget *named(const char *name)
{
    return elementByName(fullElementName(kTable, QString::fromLatin1(name)));
}

// Children 1, 2 and 3 of a column take the previous, current and next value; the middle one alone
// carries the unit, so March reads 2, 3月, 4.
void showColumns()
{
    PickerState &s = state();
    if (!s.wheel)
        return;
    for (int c = 0; c < DateWheel::ColumnCount; ++c) {
        QWidget *column = named(kColumnNames[c]);
        const WheelLabels &l = s.wheel->labels(DateWheel::Column(c));
        setElementText(childById(column, 1), QString::number(l.previous));
        setElementText(childById(column, 2),
                       QString::number(l.current) + DateWheel::unit(DateWheel::Column(c)));
        setElementText(childById(column, 3), QString::number(l.next));
    }
}

// The flag is up while the text is set, so that the EditChanged handler ignores the change and
// does not feed the wheel's own text back into it. Callers make sure that the wheel is filled.
void writePreview()
{
    PickerState &s = state();
    s.writingPreview = true;
    setElementText(named("time"), momentText(s.wheel->moment()));
    s.writingPreview = false;
}

void writeTarget(const QDateTime &moment)
{
    // The target is asked for before closing, because closeAnchoredLayer() empties the slot that
    // holds it.
    if (QWidget *target = anchoredTarget())
        setElementText(target, momentText(moment));
    closeAnchoredLayer();
}

bool isLayerElement(QWidget *element, const char *name)
{
    return element && element == named(name);
}
} // namespace

void attachDatePicker(QWidget *edit, const QString &initialText, bool setText)
{
    auto *box = qobject_cast<QLineEdit *>(edit);
    if (!isLive(box))
        return;
    box->setReadOnly(true);
    box->setCursor(Qt::PointingHandCursor);
    registerEvent(box, Event::LeftButtonUp, [box = Element(box)] {
        if (isLive(box))
            openDatePicker(box);
    });
    if (setText)
        box->setText(initialText);
}

void openDatePicker(QWidget *edit)
{
    if (!isLive(edit) || !edit->hasFocus())
        return;
    QWidget *layer =
        openAnchoredLayer(QStringLiteral("layerDate.xml"), kTable, edit, LayerLoad::Silent);
    if (!layer)
        return;
    PickerState &s = state();
    const QString text = elementText(edit);
    const QDateTime read = readMoment(text);
    // A box whose text is no moment starts from now, as an empty one does.
    s.start = text.isEmpty() || !read.isValid() ? nowToSecond() : read;
    // Replaces the wheel left from an earlier opening, and has to come before the two calls below,
    // which read it.
    s.wheel.emplace(s.start);
    showColumns();
    writePreview();

    for (int c = 0; c < DateWheel::ColumnCount; ++c) {
        registerEvent(named(kColumnNames[c]), Event::MouseWheel, EventHandler([c](EventArgs &a) {
                          PickerState &s = state();
                          if (!s.wheel || a.delta == 0)
                              return true;
                          // One event moves the column by one value, whatever the size of delta.
                          s.wheel->step(DateWheel::Column(c), a.delta);
                          showColumns();
                          writePreview();
                          return true;
                      }));
    }
    registerEvent(named("time"), Event::EditChanged, [] {
        PickerState &s = state();
        if (s.writingPreview || !s.wheel)
            return;
        const QString text = elementText(named("time"));
        if (text.isEmpty()) {
            // An emptied preview goes back to the moment the picker opened with.
            s.wheel->fill(s.start);
        } else {
            // Half-typed text leaves the columns as they are.
            const QDateTime typed = readMoment(text);
            if (!typed.isValid())
                return;
            s.wheel->fill(typed);
        }
        // The preview is left alone here, as rewriting it would change the text while the user
        // types.
        showColumns();
    });
    // "oper" takes the moment from the wheel and not from the preview text, so half-typed text
    // confirms what the columns show. "cancel" ends in the last branch.
    const auto click = [](EventArgs &a) {
        PickerState &s = state();
        if (isLayerElement(a.element, "now"))
            writeTarget(nowToSecond());
        else if (isLayerElement(a.element, "oper") && s.wheel)
            writeTarget(s.wheel->moment());
        else
            closeAnchoredLayer();
        return false;
    };
    for (const char *name : {"now", "cancel", "oper"})
        registerEvent(named(name), Event::Click, EventHandler(click));
}
