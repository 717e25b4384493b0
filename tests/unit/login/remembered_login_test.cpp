/*
 * Checks how a login is kept between runs in an INI file: the user name, the remember flag and a
 * protected password. The fixture gives each test its own temporary folder, and the tests either
 * write the file by hand or go through saveLogin() and setRemember(). Results are then checked
 * twice over, by reading the login back and by looking at the raw text or permissions of the file.
 */
#include "pages/account/remembered_login.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RememberedLoginTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    QString name = QStringLiteral("config.ini");
    QString ini() const { return dir.filePath(name); }
    // Each call builds a new LoginMemory, so what one call stored reaches the next through the
    // files and not through a member. The key file lies in a subfolder that the fixture itself
    // does not create.
    LoginMemory memory() const
    {
        return LoginMemory(ini(),
                           TextProtector(dir.filePath(QStringLiteral("key/protection.key"))));
    }
    void writeIni(const QByteArray &text) const
    {
        QFile file(ini());
        // A failed assertion only leaves this helper; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray iniText() const
    {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(RememberedLoginTest, MissingFileRemembersNothing)
{
    const RememberedLogin login = memory().read();
    EXPECT_FALSE(login.remember);
    EXPECT_TRUE(login.user.isEmpty());
    EXPECT_TRUE(login.password.isEmpty());
}

TEST_F(RememberedLoginTest, CheckValueReadsAsLeadingInteger)
{
    // The leading integer decides, and any value but 0 means remember: " 3x" reads as 3 and -1
    // counts too, while "00", "abc" and empty text read as 0.
    const struct
    {
        const char *value;
        bool remember;
    } cases[] = {{"1", true},    {"0", false},  {"", false},  {"2", true},
                 {"abc", false}, {" 3x", true}, {"-1", true}, {"00", false}};
    int n = 0;
    for (const auto &c : cases) {
        name =
            QStringLiteral("config%1.ini").arg(++n); // a fresh file: settings are cached per path
        writeIni(QByteArray("[root]\ndevCheck=") + c.value +
                 "\ndevUser=agent01\ndevPwd=oldpass1\n");
        const RememberedLogin login = memory().read();
        EXPECT_EQ(login.remember, c.remember) << c.value;
        // The file holds a password in every case, yet it is handed out only when the flag is set.
        // The user name comes back either way.
        EXPECT_EQ(login.password, c.remember ? QStringLiteral("oldpass1") : QString()) << c.value;
        EXPECT_EQ(login.user, QStringLiteral("agent01"));
    }
}

TEST_F(RememberedLoginTest, LegacyPlainPasswordIsRewrittenProtected)
{
    // A password without the protection prefix is taken as plain text, so files written that way
    // still work.
    writeIni("[root]\ndevCheck=1\ndevUser=agent01\ndevPwd=oldpass1\n");
    EXPECT_EQ(memory().read().password, QStringLiteral("oldpass1"));

    memory().saveLogin(QStringLiteral("agent01"), QStringLiteral("oldpass1"));
    const QByteArray text = iniText();
    // Saving must replace the plain text in the file, not just add a protected copy beside it.
    EXPECT_FALSE(text.contains("oldpass1")) << text.constData();
    EXPECT_TRUE(text.contains("devPwd=" + TextProtector::protectedPrefix().toLatin1()));
    EXPECT_EQ(memory().read().password, QStringLiteral("oldpass1"));
}

TEST_F(RememberedLoginTest, PasswordKeptOnlyWhileRemembered)
{
    memory().setRemember(true);
    // The comma, the equals sign and the Chinese user name all have a meaning or an encoding in
    // INI files, so they show that values survive writing and reading.
    memory().saveLogin(QStringLiteral("代理商一号"), QStringLiteral("pa,ss=word"));
    RememberedLogin login = memory().read();
    EXPECT_TRUE(login.remember);
    EXPECT_EQ(login.user, QStringLiteral("代理商一号"));
    EXPECT_EQ(login.password, QStringLiteral("pa,ss=word"));

    // Unchecking erases the stored password at once.
    memory().setRemember(false);
    EXPECT_FALSE(iniText().contains("devPwd"));
    login = memory().read();
    EXPECT_FALSE(login.remember);
    EXPECT_TRUE(login.password.isEmpty());

    // A login while unchecked keeps the user and stores no password; checking the box
    // again does not bring an old one back.
    memory().saveLogin(QStringLiteral("agent02"), QStringLiteral("secret99"));
    EXPECT_FALSE(iniText().contains("devPwd"));
    memory().setRemember(true);
    login = memory().read();
    EXPECT_EQ(login.user, QStringLiteral("agent02"));
    EXPECT_TRUE(login.password.isEmpty());
}

TEST_F(RememberedLoginTest, UncheckingErasesLegacyPlainPassword)
{
    writeIni("[root]\ndevCheck=1\ndevUser=agent01\ndevPwd=oldpass1\n");
    // Erasing must not depend on the password having been protected first.
    memory().setRemember(false);
    EXPECT_FALSE(iniText().contains("oldpass1"));
    EXPECT_TRUE(iniText().contains("devCheck=0"));
}

TEST_F(RememberedLoginTest, UserWithCommaReadsAsWritten)
{
    // QSettings reads an unquoted comma in an INI value as a list separator, so the name has to be
    // put together again as one string.
    writeIni("[root]\ndevCheck=0\ndevUser=ab,cdef\n");
    EXPECT_EQ(memory().read().user, QStringLiteral("ab,cdef"));
}

} // namespace

namespace {

TEST_F(RememberedLoginTest, FileIsTheUsersOnlyWhateverTheUmask)
{
    writeIni("[root]\ndevCheck=1\n");
    // The file starts out readable by group and others, so the check below passes only if saving
    // takes those rights away from an existing file.
    QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther);
    memory().saveLogin(QStringLiteral("agent01"), QStringLiteral("secret01"));
    // Masks out the owner's bits; what is left for group and others must be empty.
    EXPECT_EQ(QFile::permissions(ini()) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Changing the flag writes the file as well and must leave it just as private.
    memory().setRemember(false);
    EXPECT_EQ(QFile::permissions(ini()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

} // namespace
