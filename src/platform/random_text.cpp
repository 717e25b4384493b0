/*
 * Builds a pool from the character sets that the bits of sets select and draws count characters
 * from it, repeats included.
 */
#include "platform/random_text.h"

#include <QRandomGenerator>

QString randomText(int count, int sets)
{
    if (sets == 0)
        sets = 1;
    QString pool;
    if (sets & 1)
        pool += QStringLiteral("0123456789");
    if (sets & 2)
        pool += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    if (sets & 4)
        pool += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (sets & 8)
        pool += QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    QString text;
    // A mask with none of the four low bits, such as 16, leaves the pool empty, and bounded()
    // needs a limit above zero.
    if (pool.isEmpty() || count <= 0)
        return text;
    text.reserve(count);
    QRandomGenerator *random = QRandomGenerator::global();
    for (int i = 0; i < count; ++i)
        text.append(pool.at(random->bounded(int(pool.size()))));
    return text;
}
