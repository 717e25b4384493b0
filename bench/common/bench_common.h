#pragma once
// What several benchmarks measure with: a transaction-log list reply and this process's
// resident memory and heap.
#include "common/resident_memory.h"
#include "json/json_document.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QString>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {

// Ten rows of the transaction log, as the service sends them.
inline QByteArray chargeLogReply()
{
    JsonDocument reply;
    reply.load();
    reply.setInt("status", 200);
    reply.setText("msg", QStringLiteral("获取成功"));
    for (int i = 0; i < 10; ++i) {
        const QString row = QStringLiteral("data[%1].").arg(i);
        reply.setInt64(row + "id", 100000 + i);
        reply.setText(row + "createdTime",
                      QStringLiteral("2022-06-18 12:00:%1").arg(i, 2, 10, QLatin1Char('0')));
        reply.setText(row + "lastPrice", QStringLiteral("120.50"));
        reply.setText(row + "price", QStringLiteral("-10.00"));
        reply.setText(row + "backPrice", QStringLiteral("110.50"));
        reply.setText(row + "remarks", QStringLiteral("购买卡密 软件%1 月卡 x1").arg(i));
    }
    reply.setInt("count", 235);
    reply.setInt("limit", 10);
    reply.setInt("curr", 1);
    return reply.toJsonUtf8();
}

// The heap this process has in use (allocated blocks, mapped ones included) in KiB, apart from
// the freed heap the allocator keeps for reuse; 0 where it cannot be read.
inline long heapInUseKb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
#else
    return 0;
#endif
}

// The freed heap the allocator keeps for reuse, in KiB.
inline long heapKeptFreeKb()
{
#if defined(__GLIBC__)
    return long(mallinfo2().fordblks / 1024);
#else
    return 0;
#endif
}

} // namespace bench
