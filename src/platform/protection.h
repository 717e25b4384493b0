#pragma once
// At-rest protection of small secrets (the remembered login password) for the current
// user: an authenticated secret box under a random key kept in a file only the user
// can read, in the user's configuration folder. A protected value is plain text that
// fits an INI value and starts with protectedPrefix(), so it can be told apart from a
// plain value written by an older version of the program.
#include <QString>
#include <optional>

class TextProtector
{
  public:
    // keyFile: where the key lives; the default is the user's configuration folder.
    explicit TextProtector(QString keyFile = defaultKeyFile());

    // The protected form of plain, or nothing when no key can be had (the caller
    // then stores nothing rather than the plain text). Creates the key on first use.
    std::optional<QString> protect(const QString &plain) const;

    // The plain text behind a stored value. A value without the prefix is taken as it
    // stands (older plain values); a protected value that does not open (another
    // user's or a lost key, damage) gives nothing.
    std::optional<QString> unprotect(const QString &stored) const;

    static bool isProtected(const QString &stored);
    static QString protectedPrefix();
    static QString defaultKeyFile();

    const QString &keyFile() const { return keyFile_; }

  private:
    QString keyFile_;
};
