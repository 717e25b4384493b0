#pragma once
// The six wheel columns of the date-time picker (year, month, day, hour, minute, second),
// each showing a previous, current and next value with wrap-around.
#include <QDateTime>
#include <QString>
#include <array>

struct WheelLabels
{
    int previous = 0;
    int current = 0;
    int next = 0;
    bool operator==(const WheelLabels &) const = default;
};

class DateWheel
{
  public:
    enum Column { Year, Month, Day, Hour, Minute, Second, ColumnCount };

    explicit DateWheel(const QDateTime &start);

    void fill(const QDateTime &moment);
    // delta > 0 steps back, delta < 0 steps forward (as a mouse wheel turns).
    void step(Column column, int delta);

    const WheelLabels &labels(Column column) const { return labels_[column]; }
    QDateTime moment() const;

    static int low(Column column);
    int high(Column column) const;
    static QString unit(Column column);

  private:
    static WheelLabels around(int value, int lo, int hi);
    void clipDay();

    std::array<WheelLabels, ColumnCount> labels_{};
};
