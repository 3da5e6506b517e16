/*
 * Fills one table of numbered texts through tr() in the constructor, which runs on the first
 * instance() call; the other methods only read that table. isoFileName() and projectFileFilter()
 * build on text(), so they follow whatever translation entries 6 and 3 received. The object is
 * created once and not deleted here.
 */
#include "ETKeyAccountTexts.h"

ETKeyAccountTexts* ETKeyAccountTexts::instance()
{
    static ETKeyAccountTexts* texts = new ETKeyAccountTexts();
    return texts;
}

ETKeyAccountTexts::ETKeyAccountTexts()
{
    // The German literal and the remark after it together form the lookup key in a translation
    // file, so editing either one detaches the existing translation. Entries 2 and 3 share their
    // literal and differ only in the remark, which lets them be translated separately.
    m_texts[0] = tr("Zelk Color", "specifies the name in the keyaccount in various places in the program");

    // Where an order CD is handed in. Without a translation of its own the
    // untranslated program says "im Geschäft".
    const QString dealerText = tr("bei Ihrem Fotofachhändler",
                                  "specifies the location where the user must deposit his CD. Please make sure "
                                  "that this matches in the cart screen gramatically!");
    // An unchanged result counts as "not translated", so this literal must stay identical to the
    // one passed to tr() above. Untranslated, entry 1 becomes "im Geschäft", itself translatable;
    // any differing translation is taken as it is.
    m_texts[1] = dealerText == QStringLiteral("bei Ihrem Fotofachhändler") ? tr("im Geschäft") : dealerText;

    m_texts[2] = tr("Meine ZELK BILDOLAN", "the Name of the program as shown in the Headline");
    m_texts[3] = tr("Meine ZELK BILDOLAN", "The default name for saved files");
    m_texts[4] = tr("ZELK FOTOBUCH Assistent", "the name of the fotobook wizard as shown in the Wizard intro screen");
    m_texts[5] = tr("Mein ZELK FOTOBUCH", "what is printed on the foto bag as product name for the fotobook");
    m_texts[6] = tr("zelk", "The default filename of the iso-file (appendix .iso will be appended automatically!)");
    m_texts[7] = tr("Anschrift:<br>CompanyName<br>Street<br>City",
                    "Insert the adress to be shown when CD2Mailorder=CM is enabled");
    m_texts[8] = tr("ZELK Fotoschau", "the name of the picture show (bestshow) when ordering pictures");
    m_texts[9] = tr("In voller Bildschirmgröße betrachten, bearbeiten und auswählen.");
    m_texts[10] = tr("ZELK Bildauswahl-Assistent", "the name of the picture assistent when ordering pictures");
    m_texts[11] = tr("Schnelle Hilfe bei der Auswahl Ihrer besten Bilder durch intelligente Filter.",
                     "the name of the picture assistent when ordering pictures");
    m_texts[12] = tr("ZELK Farbsortierung", "The name of the Image Sorter");
    m_texts[13] = tr("Die ZELK Farbsortierung sortiert Ihre Bilder auf einem Ball nach Farben. Ähnliche Bilder "
                     "liegen dann nebeneinander. Dadurch können ähnliche Bilder schnell erkannt werden, und das "
                     "beste ausgewählt werden.",
                     "The description of the Image Sorter");
    m_texts[14] = tr("ZELK Kalender Assistent", "the name of the fotobook wizard as shown in the Wizard intro screen");
    m_texts[15] = tr("Meine Bilderbestellung.", "My Picture order.");
}

QString ETKeyAccountTexts::text(int key) const
{
    // QMap::value() gives a default QString for an unknown key and does not insert an entry.
    return m_texts.value(key);
}

QString ETKeyAccountTexts::isoFileName() const
{
    return text(6) + QStringLiteral(".iso");
}

QString ETKeyAccountTexts::projectFileFilter() const
{
    return text(3) + QStringLiteral(" (*.qpt)");
}
