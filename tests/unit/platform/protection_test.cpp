/*
 * Checks how passwords are sealed for storage with a key kept in a file, using real files in a
 * temporary directory. protect creates the key when it is first needed and returns a marked,
 * single-line text; unprotect opens such a text with the same key and passes unmarked text
 * through. Both return an optional, so a failure stays distinct from an empty password. The tests
 * share no key, since each one gets a new directory.
 */
#include "platform/protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Protection : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    // Neither the folders nor the key exist at first, so protect has to create the whole path.
    QString keyFile() const { return dir.filePath(QStringLiteral("conf/orvandel/protection.key")); }
};

TEST_F(Protection, RoundTripsAndHidesThePlainText)
{
    const TextProtector protector(keyFile());
    // The last sample looks like a stored value already; it must be sealed like any other text and
    // come back unchanged.
    for (const QString &plain : {QStringLiteral("secret123"), QStringLiteral("密码密码abc"),
                                 QString(), QStringLiteral("sbx1:looks-protected")}) {
        const auto stored = protector.protect(plain);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(TextProtector::isProtected(*stored));
        // Every string contains the empty one, so this check would fail for the empty sample.
        if (!plain.isEmpty()) {
            EXPECT_FALSE(stored->contains(plain));
        }
        EXPECT_FALSE(stored->contains(u'\n'));
        EXPECT_FALSE(stored->contains(u'='));
        EXPECT_EQ(protector.unprotect(*stored), plain);
    }
    // A fresh nonce each time: equal passwords do not give equal values.
    EXPECT_NE(protector.protect(QStringLiteral("same")), protector.protect(QStringLiteral("same")));
}

TEST_F(Protection, KeyFileIsOwnerOnlyAndReused)
{
    const TextProtector protector(keyFile());
    const auto stored = protector.protect(QStringLiteral("secret123"));
    ASSERT_TRUE(stored);
    const QFileInfo info(keyFile());
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 32);
    // Qt may report the current user's rights beside the owner's, so the user bits are masked out
    // before comparing.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // No temporary files left behind.
    EXPECT_EQ(QDir(info.absolutePath()).entryList(QDir::Files).size(), 1);
    // Another instance (the next start of the program) opens what this one sealed.
    EXPECT_EQ(TextProtector(keyFile()).unprotect(*stored), QStringLiteral("secret123"));
}

TEST_F(Protection, WidePermissionsAreTightened)
{
    const TextProtector protector(keyFile());
    const auto stored = protector.protect(QStringLiteral("secret123"));
    ASSERT_TRUE(stored);
    // The rights are widened after sealing, so it is the reading in unprotect that has to tighten
    // them again.
    QFile::setPermissions(keyFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                         QFile::ReadOther);
    EXPECT_EQ(protector.unprotect(*stored), QStringLiteral("secret123"));
    EXPECT_FALSE(QFileInfo(keyFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Protection, PlainLegacyValueIsTakenAsItStands)
{
    const TextProtector protector(keyFile());
    EXPECT_EQ(protector.unprotect(QStringLiteral("oldpass1")), QStringLiteral("oldpass1"));
    // An empty value yields an empty string, not a missing result.
    EXPECT_EQ(protector.unprotect(QString()), QString());
    EXPECT_FALSE(TextProtector::isProtected(QStringLiteral("oldpass1")));
    // Reading a plain value creates no key.
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
}

TEST_F(Protection, DamagedOrForeignValuesDoNotOpen)
{
    const TextProtector protector(keyFile());
    const QString stored = *protector.protect(QStringLiteral("secret123"));

    QString flipped = stored;
    const qsizetype middle = flipped.size() / 2; // inside the sealed box, past the nonce
    // Swapping between A and B guarantees a change yet stays within the base64 alphabet, so the
    // text still decodes and the seal itself must reject it.
    flipped[middle] = flipped[middle] == u'A' ? u'B' : u'A';
    const QString cases[] = {
        flipped,
        stored.left(stored.size() - 4),
        TextProtector::protectedPrefix(),
        TextProtector::protectedPrefix() + QStringLiteral("not base64 !!"),
    };
    for (const QString &bad : cases)
        EXPECT_FALSE(protector.unprotect(bad).has_value()) << bad.toStdString();

    // Another user's (or a lost) key opens nothing.
    const TextProtector other(dir.filePath(QStringLiteral("other/protection.key")));
    // Sealing something first gives the second protector a key of its own; otherwise the next
    // check could pass merely because no key exists.
    ASSERT_TRUE(other.protect(QStringLiteral("x")));
    EXPECT_FALSE(other.unprotect(stored).has_value());
}

TEST_F(Protection, DamagedKeyIsReplacedForNewValues)
{
    // The test writes the key before any protector runs, so it must create the folder itself.
    QDir().mkpath(QFileInfo(keyFile()).absolutePath());
    QFile file(keyFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    // Closing flushes the 5 bytes to disk before the protector looks at the file.
    file.close();

    const TextProtector protector(keyFile());
    const auto stored = protector.protect(QStringLiteral("secret123"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(QFileInfo(keyFile()).size(), 32);
    EXPECT_EQ(protector.unprotect(*stored), QStringLiteral("secret123"));
}

TEST_F(Protection, UnwritableFolderGivesNothingRatherThanPlainText)
{
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // The folder can be entered and listed but not written, so no key can be stored in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const TextProtector protector(locked + QStringLiteral("/protection.key"));
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(protector.protect(QStringLiteral("secret123")).has_value());
    // Write permission is given back so that the temporary directory can clear the folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
