/*
 * Parses a space-separated list of keys into ordered entries, each with a flag that a hyphen sets.
 */
#include "ui/field_spec.h"

#include "print_qt.h"

#include <gtest/gtest.h>

TEST(FieldSpec, TypesAndOrder)
{
    using K = FieldSpecKey;
    EXPECT_EQ(parseFieldSpec("id userName-"), (QList<K>{{"id", false}, {"userName", true}}));
    EXPECT_EQ(parseFieldSpec("id appId user- token-"),
              (QList<K>{{"id", false}, {"appId", false}, {"user", true}, {"token", true}}));
    // Hyphens are dropped wherever they stand, and the key is still flagged.
    EXPECT_EQ(parseFieldSpec("-ap-pId"), (QList<K>{{"appId", true}}));
    EXPECT_EQ(parseFieldSpec("id  name-"), (QList<K>{{"id", false}, {"name", true}}));
    EXPECT_TRUE(parseFieldSpec("").isEmpty());
}
