#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>

// The user defaults: one QSettings store, one change signal per write. Every
// write reaches the file before it returns; a store left empty keeps no file.
// Tests point it at a temporary file with useFile().
class Prefs final : public QObject
{
    Q_OBJECT

public:
    static Prefs &shared();

    // Replaces the store with an INI file at path (tests, child processes).
    void useFile(const QString &path);

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    bool contains(const QString &key) const;
    // Every stored key, groups written as "group/key".
    QStringList keys() const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void sync();
    ~Prefs() override;

signals:
    void changed(const QString &key);

private:
    Prefs();
    void write();
    std::unique_ptr<QSettings> m_settings;
    bool m_ownFolder = true; // the default store's folder goes with its last value
};
