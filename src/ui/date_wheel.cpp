/*
 * Keeps a moment as six triples of neighbouring values that wrap at their limits. fill() sets them
 * all from a moment, step() shifts one triple, and moment() puts the current values together
 * again. The upper limit of the day depends on the current year and month, so a step in either of
 * those ends in clipDay().
 */
#include "ui/date_wheel.h"

#include "ui/date_time_text.h"

#include <algorithm>

DateWheel::DateWheel(const QDateTime &start)
{
    fill(start);
}

int DateWheel::low(Column c)
{
    switch (c) {
    case Year:
        return kFirstYear;
    case Month:
    case Day:
        return 1;
    default:
        return 0;
    }
}

int DateWheel::high(Column c) const
{
    switch (c) {
    case Year:
        return kLastYear;
    case Month:
        return 12;
    case Day:
        return daysInMonth(labels_[Year].current, labels_[Month].current);
    case Hour:
        return 23;
    default:
        return 59;
    }
}

QString DateWheel::unit(Column c)
{
    static const char16_t *units[] = {u"年", u"月", u"日", u"时", u"分", u"秒"};
    return QString::fromUtf16(units[c]);
}

// A value at a limit wraps: for months, 1 gives {12, 1, 2} and 12 gives {11, 12, 1}.
WheelLabels DateWheel::around(int v, int lo, int hi)
{
    return {v - 1 < lo ? hi : v - 1, v, v + 1 > hi ? lo : v + 1};
}

void DateWheel::fill(const QDateTime &m)
{
    const QDate d = m.date();
    const QTime t = m.time();
    labels_[Year] = around(d.year(), low(Year), kLastYear);
    labels_[Month] = around(d.month(), 1, 12);
    labels_[Day] = around(d.day(), 1, d.daysInMonth());
    labels_[Hour] = around(t.hour(), 0, 23);
    labels_[Minute] = around(t.minute(), 0, 59);
    labels_[Second] = around(t.second(), 0, 59);
}

void DateWheel::step(Column c, int delta)
{
    if (delta == 0)
        return;
    const int lo = low(c);
    const int hi = high(c);
    WheelLabels &l = labels_[c];
    // Hours {23, 0, 1} stepped back become {22, 23, 0}: two labels move over and just the outer
    // one is worked out.
    if (delta > 0)
        l = {l.previous > lo ? l.previous - 1 : hi, l.previous, l.current};
    else
        l = {l.current, l.next, l.next < hi ? l.next + 1 : lo};
    if (c == Year || c == Month)
        clipDay();
}

// Going from 31 January 2023 to February gives {27, 28, 1}. A day that fits is rebuilt too, since
// its neighbours can change: 30 April has {29, 30, 1}, 30 May {29, 30, 31}.
void DateWheel::clipDay()
{
    const int days = high(Day);
    labels_[Day] = around(std::min(labels_[Day].current, days), 1, days);
}

QDateTime DateWheel::moment() const
{
    return QDateTime(
        QDate(labels_[Year].current, labels_[Month].current, labels_[Day].current),
        QTime(labels_[Hour].current, labels_[Minute].current, labels_[Second].current));
}
