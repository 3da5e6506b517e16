#pragma once

#include <QFont>
#include <QStringList>

// What the font choice asks of the font tester: bring its lists of good and
// bad font families up to date, and whether a font's family is good (usable
// for production). The font tester installs its own lookup; until one is
// installed, this built-in one reads the good families of "fonts-mac.xml"
// in the resource folder (none when the file is missing).
class ETFontTesterLookup
{
public:
    ETFontTesterLookup();
    virtual ~ETFontTesterLookup();

    // Rereads the stored lists; no font is probed.
    virtual void testFontFamilies();
    // True when the font's family is on the good list (exact,
    // case-sensitive comparison).
    virtual bool isGoodFont(const QFont& font) const;

    // The installed lookup, or the built-in one.
    static ETFontTesterLookup* instance();
    // Installs the lookup (not owned; it must outlive its use); null
    // restores the built-in one. GUI thread only.
    static void install(ETFontTesterLookup* lookup);

private:
    QStringList m_good;
};
