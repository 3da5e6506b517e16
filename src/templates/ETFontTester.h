#pragma once

#include <QStringList>

// Tests fonts for use in products (option "-X"): a font passes when the
// system offers its family.
class ETFontTester
{
public:
    static ETFontTester* instance();

    // Adds the name to the fonts to test and tests them; whether it passed.
    bool testFont(const QString& name);
    QStringList goodFonts() const { return m_good; }
    QStringList badFonts() const { return m_bad; }

private:
    ETFontTester() = default;

    QStringList m_good;
    QStringList m_bad;
};
