/*
 * Checks that a permission read from JSON text is granted for the value 1 alone, and that
 * unreadable text, a non-object or an absent key grants nothing.
 */
#include "shell/powers.h"

#include <gtest/gtest.h>

namespace {

TEST(Powers, GrantedExactlyWhenTheFlagIsOne)
{
    // The values 2 and -1 are here because a plain non-zero test would wrongly grant them.
    const struct
    {
        const char *power;
        const char *key;
        bool granted;
    } cases[] = {
        {R"({"msg":1,"online":0})", "msg", true},
        {R"({"msg":1,"online":0})", "online", false},
        {R"({"agent":1})", "msg", false}, // missing key
        {R"({"msg":2})", "msg", false},
        {R"({"msg":-1})", "msg", false},
        {R"({"msg":"1"})", "msg", true}, // numeric reads are lenient
        {R"({"msg":"yes"})", "msg", false},
        {R"({"msg":null})", "msg", false},
        {"not json", "msg", false},
        {"", "msg", false},
        {R"([1,2])", "msg", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(powerGranted(QString::fromUtf8(c.power), QString::fromUtf8(c.key)), c.granted)
            << c.power << " " << c.key;
}

} // namespace
