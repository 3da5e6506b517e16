#pragma once

#include "ETFontTesterLookup.h"

#include <QObject>
#include <QStringList>

class QFont;

// The two lists of font families kept in "fonts-mac.xml" of the resource
// folder: the good families, which texts may use, and the bad ones, which
// must never reach an order. Once created it answers the font choice's
// questions (it installs itself as the font lookup).
class ETFontTester : public QObject, public ETFontTesterLookup
{
    Q_OBJECT

public:
    // The process's tester; created on first use with empty lists. GUI
    // thread only.
    static ETFontTester* instance();
    ~ETFontTester() override;

    // Appends the file's lists again; no font is probed.
    void test();
    // Appends the good families (children of the root's first child) and the
    // bad ones (children of "bad"). A missing or unreadable file adds nothing.
    void load();
    // True when the font's family is on the good list (exact comparison).
    bool isGoodFont(const QFont& font) const override;
    void testFontFamilies() override { test(); }
    // Puts the family on the bad list and rewrites the file. The file's own
    // lists are read first when this run has not read them yet, so that they
    // survive the rewrite. Whether the file was written.
    bool addBadFont(const QString& family);
    // Writes both lists to the writable "fonts-mac.xml", each family once per
    // list; the previous file is kept as a backup. Whether it was written.
    bool save();

    QStringList goodFonts() const { return m_good; }
    QStringList badFonts() const { return m_bad; }

    // The file read by load() and the one save() writes.
    static QString readPath();
    static QString writePath();

private:
    ETFontTester();

    QStringList m_good;
    QStringList m_bad;
    bool m_loaded = false;
};
