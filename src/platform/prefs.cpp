#include "prefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Prefs &Prefs::shared()
{
    static Prefs *instance = new Prefs();
    return *instance;
}

Prefs::Prefs()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Brackenfold"), QStringLiteral("Fenwhistle Vorel")))
{
}

void Prefs::useFile(const QString &path)
{
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    m_ownFolder = false;
}

QVariant Prefs::value(const QString &key, const QVariant &fallback) const
{
    return m_settings->value(key, fallback);
}

bool Prefs::contains(const QString &key) const
{
    return m_settings->contains(key);
}

Prefs::~Prefs()
{
    write();
}

QStringList Prefs::keys() const
{
    return m_settings->allKeys();
}

void Prefs::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Written at once: the store is never destroyed, and a value set just
    // before the program ends must be there next time.
    write();
    emit changed(key);
}

void Prefs::remove(const QString &key)
{
    m_settings->remove(key);
    write();
    emit changed(key);
}

void Prefs::sync()
{
    write();
}

void Prefs::write()
{
    m_settings->sync();
    // A store with nothing in it keeps no file (a value set and removed
    // again leaves nothing behind), nor the default store its own folder.
    if (!m_settings->allKeys().isEmpty() || m_settings->status() != QSettings::NoError)
        return;
    const QString path = m_settings->fileName();
    if (QFileInfo(path).size() == 0 && QFile::remove(path) && m_ownFolder)
        QDir().rmdir(QFileInfo(path).absolutePath());
}
