/*
 * Keeps one error number with an optional detail and turns it into a German message for the user
 * and a decision whether to try again. A failure enters through raise() or raiseHttpStatus(),
 * which share the code, the detail and a flag telling HTTP statuses from other codes in the same
 * number range. text() looks the code up in a fixed table first and falls back to a status line or
 * to a sentence for the code's class. askRetry() uses the same class to pick the dialog and reads
 * the answer. Nothing resets the state but clear() or the next raise, so a caller that reuses the
 * object has to clear it after a success.
 */
#include "ETNetworkingError.h"

#include "ETPreferencesDialog.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"

#include <QCoreApplication>
#include <QMessageBox>

// Starts from a code the caller already holds, without the warning that raise() writes to the log.
ETNetworkingError::ETNetworkingError(int code)
    : m_code(code)
{
}

// Replaces the whole previous error, so a detail left from an earlier failure can't show up in the
// message of a new one. The detail reaches the user only where the table text has a "%1", as that
// of 5003 does; for other codes it is just logged.
void ETNetworkingError::raise(int code, const QString& detail)
{
    m_code = code;
    m_detail = detail;
    // Has to be reset here: after raiseHttpStatus(503), a later raise(3028) would otherwise still
    // count as an HTTP status and isConnectionFailure() would deny the time-out.
    m_httpStatus = false;
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the call. Characters outside Latin-1 don't survive the conversion.
    qWarning("ETNetworkingError::raise(%d) %s", code, detail.toLatin1().constData());
}

// Maps a status into the 3000 range, 404 to 3404 and 503 to 3503. The second number is also a
// table code with a different meaning, which is why the flag is kept beside the code.
void ETNetworkingError::raiseHttpStatus(long status)
{
    raise(int(3000 + status), QString());
    // Must follow raise(), which sets the flag to false.
    m_httpStatus = true;
}

// Back to code 0 with nothing logged. Code 0 has a table entry of its own, so text() still gives a
// message after this; test the code, not the text, to find out whether an error is set.
void ETNetworkingError::clear()
{
    m_code = 0;
    m_detail.clear();
    m_httpStatus = false;
}

namespace {

// Both ends belong to the range: 8 and 16 are both inside (8, 16).
bool inRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

// The context "QObject" has to be the one used in the QT_TRANSLATE_NOOP marks of the table, or the
// lookup finds nothing and the German source text is returned. Translating on each call, not once
// at start-up, lets the table hold plain literals and follows a translator installed later.
QString translatedNetworkText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Begins with a space so that callers can append it straight to a finished sentence.
QString reportSentence()
{
    return QLatin1Char(' ') + translatedNetworkText("Bitte füllen Sie den Bugreport aus!");
}

// General sentence for a class from errorClassOf(), used by text() when a code has no table entry
// and isn't above 3299. Code 1003, for example, is missing from the table, has class 4 and so gets
// the remote-system sentence. The result is plain text, without the "<qt>" wrapping.
QString classText(int errorClass)
{
    switch (errorClass) {
    case 0:
        return translatedNetworkText("Kein Fehler");
    case 1:
        return translatedNetworkText("Unbehebbarer Fehler.") + reportSentence();
    case 3:
        return translatedNetworkText("Fehlerhafte Daten! Bitte überpüfen Sie Ihre Eingaben");
    case 4:
        return translatedNetworkText("Remote System Fehler. Bitte versuchen Sie es später erneut");
    case 5:
        return translatedNetworkText("Keine Verbindung zum Server. Bitte überprüfen Sie Ihre Internetverbindung und versuchen "
                          "Sie es erneut");
    case 6:
        return translatedNetworkText("Bitte versuchen Sie es erneut!");
    case 7:
        return translatedNetworkText("Programmfehler bei der Deklaration der Bestellung.") + reportSentence();
    // Class 2, the catch-all for unlisted codes below 2000, has no case of its own and ends here.
    default:
        return translatedNetworkText("Programmfehler!") + reportSentence();
    }
}

// How codeText() dresses a table text. A new kind needs a case in the switch there; without one it
// would come out like Wrapped.
enum class NetworkingCodeTextKind {
    // "<qt>" + text + "</qt>".
    Wrapped,
    // Plain text, as the server's remote-system messages.
    Plain,
    // The wrapped text followed by the wrapped support sentence.
    Support,
    // Text, "<br>" and the hint wrapped together.
    ProxyHint,
    // Same shape as ProxyHint but with networkHint(), which leaves out the proxy menu and the
    // ports. Code 3006, the unresolved host name, uses it.
    NetworkHint,
};

// One row of the message table. The text is the untranslated German source, only marked for the
// translation tools, and is looked up when the message is built; changing its wording therefore
// detaches it from existing translations. It may contain markup such as "<br>" and a "%1" for the
// detail.
struct NetworkingCodeTextEntry
{
    int code;
    const char* text;
    NetworkingCodeTextKind kind;
};

// The messages of the known codes, in code order.
const NetworkingCodeTextEntry kNetworkingCodeTexts[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "Entweder Ihr/e Proxy/Firewall unterbindet die Verbindung, oder das Preismodell auf dem Server fehlerhaft. Versuchen Sie es später noch einmal."), NetworkingCodeTextKind::Wrapped},
    {1, QT_TRANSLATE_NOOP("QObject", "Client Version ist zu alt. Kommunikation verweigert. Bitte installieren Sie eine neuere Version dieser Software."), NetworkingCodeTextKind::Wrapped},
    {2, QT_TRANSLATE_NOOP("QObject", "Falsches Login oder Password"), NetworkingCodeTextKind::Wrapped},
    {4, QT_TRANSLATE_NOOP("QObject", "Ungültige Session ID"), NetworkingCodeTextKind::Wrapped},
    {5, QT_TRANSLATE_NOOP("QObject", "Ihre E-Mail Adresse ist nicht korrekt."), NetworkingCodeTextKind::Wrapped},
    {8, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Sicherheitsfrage ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {9, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Sicherheitsantwort ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {10, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Begrüßung ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {11, QT_TRANSLATE_NOOP("QObject", "Die Validierung des Vornamens ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {12, QT_TRANSLATE_NOOP("QObject", "Die Validierung des Nachnamens ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {13, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Straße fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {14, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Postleitzahl ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {15, QT_TRANSLATE_NOOP("QObject", "Die Validierung der Stadt ist fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {16, QT_TRANSLATE_NOOP("QObject", "Die Ländereinstellung stimmt nicht. Die Funktion 'Update' korrigiert die Länderliste im Zuge eines Preisupdates."), NetworkingCodeTextKind::Wrapped},
    {27, QT_TRANSLATE_NOOP("QObject", "Der Upload musste abgebrochen werden. Bitte beenden Sie den Vorgang und starten sie von vorne."), NetworkingCodeTextKind::Wrapped},
    {34, QT_TRANSLATE_NOOP("QObject", "Sie können kein Fotobuch ohne Bilder bestellen!"), NetworkingCodeTextKind::Wrapped},
    {50, QT_TRANSLATE_NOOP("QObject", "Sie sind zur Zeit nicht oder nicht mehr eingeloggt. Bitte gehen Sie zur Anmeldeseite zurück und versuchen es erneut."), NetworkingCodeTextKind::Wrapped},
    {60, QT_TRANSLATE_NOOP("QObject", "Das angegebene Dateiformat für ein Bild wird nicht vom Server akzeptiert."), NetworkingCodeTextKind::Wrapped},
    {63, QT_TRANSLATE_NOOP("QObject", "Sie sind bereits eingeloggt, und können jetzt keinen neuen Benutzer anlegen"), NetworkingCodeTextKind::Wrapped},
    {68, QT_TRANSLATE_NOOP("QObject", "Sie haben sich bereits einmal angemeldet. Mehrfache Anmeldung nicht möglich."), NetworkingCodeTextKind::Wrapped},
    {70, QT_TRANSLATE_NOOP("QObject", "Kein gültiger Gutschein: Format ungültig."), NetworkingCodeTextKind::Wrapped},
    {71, QT_TRANSLATE_NOOP("QObject", "Kein gültiger Gutschein: Gutschein existiert nicht."), NetworkingCodeTextKind::Wrapped},
    {72, QT_TRANSLATE_NOOP("QObject", "Gutschein ungültig oder bereits benutzt worden"), NetworkingCodeTextKind::Wrapped},
    {80, QT_TRANSLATE_NOOP("QObject", "Die Antwort auf die Sicherheitsfrage nicht korrekt."), NetworkingCodeTextKind::Wrapped},
    {81, QT_TRANSLATE_NOOP("QObject", "Unbekannter Benutzer.  Prüfen Sie Ihre Eingabe. Wenn Sie noch kein Benutzerkonto besitzen, registrieren Sie sich bitte."), NetworkingCodeTextKind::Wrapped},
    {85, QT_TRANSLATE_NOOP("QObject", "Die Software befindet sich auf dem neuesten Stand."), NetworkingCodeTextKind::Wrapped},
    {88, QT_TRANSLATE_NOOP("QObject", "Die gewählte Filiale gibt es nicht mehr. Bitte wählen Sie eine andere aus."), NetworkingCodeTextKind::Wrapped},
    {93, QT_TRANSLATE_NOOP("QObject", "Eine erforderliche Angabe fehlt"), NetworkingCodeTextKind::Wrapped},
    {94, QT_TRANSLATE_NOOP("QObject", "Die eingesetzte Softwareversion wird nicht unterstützt"), NetworkingCodeTextKind::Wrapped},
    {500, QT_TRANSLATE_NOOP("QObject", "Allgemeiner unbekannter Fehler. Bitte wenden Sie sich an den Support, falls das Problem bestehen bleibt."), NetworkingCodeTextKind::Wrapped},
    {501, QT_TRANSLATE_NOOP("QObject", "Die Filiale existiert nicht bzw. wurde geschlossen. Falls Sie per Mail Order bestellt haben, wurde das Zahlverfahren gestrichen. Bitte wählen Sie ein anderes Zahlverfahren oder eine andere Filiale."), NetworkingCodeTextKind::Wrapped},
    {504, QT_TRANSLATE_NOOP("QObject", "Sie können nicht 0 Dinge einer Sorte bestellen."), NetworkingCodeTextKind::Wrapped},
    {505, QT_TRANSLATE_NOOP("QObject", "Das Preismodell hat sich geändert. Bitte starten Sie das Programm neu und bestellen Sie noch einmal."), NetworkingCodeTextKind::Wrapped},
    {508, QT_TRANSLATE_NOOP("QObject", "Das Preismodell hat sich geändert. Bitte starten Sie das Programm neu und bestellen Sie noch einmal."), NetworkingCodeTextKind::Wrapped},
    {509, QT_TRANSLATE_NOOP("QObject", "Fehler im Preismodell (inkonsistente SHIPPING INFO)"), NetworkingCodeTextKind::Wrapped},
    {510, QT_TRANSLATE_NOOP("QObject", "Inkonsistente Discount-Daten"), NetworkingCodeTextKind::Wrapped},
    {511, QT_TRANSLATE_NOOP("QObject", "Die Anzahl der Bilder in einer Bestellung ist begrenzt. Leider haben Sie dieses Limit überschritten. Löschen Sie bitte ein paar Bilder aus ihrer Bestellung und starten Sie die Bestellung neu."), NetworkingCodeTextKind::Wrapped},
    {512, QT_TRANSLATE_NOOP("QObject", "Inkonsistente Discount-Daten vom Server."), NetworkingCodeTextKind::Wrapped},
    {513, QT_TRANSLATE_NOOP("QObject", "Kein gültiger Gutschein: Gutscheinnummer existiert nicht."), NetworkingCodeTextKind::Wrapped},
    {514, QT_TRANSLATE_NOOP("QObject", "Kein gültiger Gutschein: Gutschein ist nicht mehr gültig."), NetworkingCodeTextKind::Wrapped},
    {518, QT_TRANSLATE_NOOP("QObject", "Eine Warengruppe unterstützt dieses Zahlverfahren nicht. Bitte suchen Sie eine andere Zahlmethode aus und melden den Fehler an den Kundendienst. Bitte geben Sie an, was Sie bestellt haben."), NetworkingCodeTextKind::Wrapped},
    {531, QT_TRANSLATE_NOOP("QObject", "Sie können momentan nicht auf Rechnung bestellen, weil eine Rechnung von Ihnen aussteht."), NetworkingCodeTextKind::Wrapped},
    {601, QT_TRANSLATE_NOOP("QObject", "Dieser Kreditkartentyp wird nicht unterstützt."), NetworkingCodeTextKind::Wrapped},
    {613, QT_TRANSLATE_NOOP("QObject", "Die Kreditkartendaten sind nicht korrekt (kein Clearing möglich)."), NetworkingCodeTextKind::Wrapped},
    {614, QT_TRANSLATE_NOOP("QObject", "Die Bankverbindung ist nicht korrekt. (kein Clearing möglich)"), NetworkingCodeTextKind::Wrapped},
    {631, QT_TRANSLATE_NOOP("QObject", "Die Bankverbindung ist nicht korrekt. (Postleitzahl muss 4-stellig sein)"), NetworkingCodeTextKind::Wrapped},
    {800, QT_TRANSLATE_NOOP("QObject", "Allgemeines Problem mit dem Gutschein."), NetworkingCodeTextKind::Wrapped},
    {801, QT_TRANSLATE_NOOP("QObject", "Ungültige E-Mail Anschrift."), NetworkingCodeTextKind::Wrapped},
    {802, QT_TRANSLATE_NOOP("QObject", "Gutschein wurde bereits benutzt."), NetworkingCodeTextKind::Wrapped},
    {803, QT_TRANSLATE_NOOP("QObject", "Keine Gutscheine verfügbar."), NetworkingCodeTextKind::Wrapped},
    {804, QT_TRANSLATE_NOOP("QObject", "Derzeit ist keine Bestellung per Mailorder möglich (Default Mail Order Location fehlt)"), NetworkingCodeTextKind::Support},
    {805, QT_TRANSLATE_NOOP("QObject", "Für diesen Online-Partner existiert zuviele Mailorder-Location."), NetworkingCodeTextKind::Wrapped},
    {999, QT_TRANSLATE_NOOP("QObject", "Wöchentliche Wartungsarbeiten auf dem Server. Versuchen Sie es später noch einmal."), NetworkingCodeTextKind::Wrapped},
    {1000, QT_TRANSLATE_NOOP("QObject", "Der Server kann derzeit die Anfrage nicht beantworten."), NetworkingCodeTextKind::Plain},
    {1002, QT_TRANSLATE_NOOP("QObject", "Server lehnt Auftrag aufgrund falschen Formats ab."), NetworkingCodeTextKind::Plain},
    {1004, QT_TRANSLATE_NOOP("QObject", "Datenbankfehler auf dem Server."), NetworkingCodeTextKind::Plain},
    {1007, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Ungültiger Dokumententyp."), NetworkingCodeTextKind::Plain},
    {1008, QT_TRANSLATE_NOOP("QObject", "Anmeldefehler auf dem Server des Online-Partners."), NetworkingCodeTextKind::Plain},
    {1009, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Nicht unterstützte Anfrage."), NetworkingCodeTextKind::Plain},
    {1010, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Falsch konfigurierter Online-Partner."), NetworkingCodeTextKind::Plain},
    {1011, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Entfernter Server antwortet nicht."), NetworkingCodeTextKind::Plain},
    {1012, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Falsch konfigurierter Online-Partner."), NetworkingCodeTextKind::Plain},
    {1013, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Für diesen Benutzer konnten keine Adressdaten gefunden werden."), NetworkingCodeTextKind::Plain},
    {1014, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Umwandlungs bzw Anordnungsfehler in der Datenübertragung."), NetworkingCodeTextKind::Plain},
    {1015, QT_TRANSLATE_NOOP("QObject", "Serverfehler. Netzwerk-Ausnahmefehler."), NetworkingCodeTextKind::Plain},
    {2000, QT_TRANSLATE_NOOP("QObject", "Das Programm kann die Preisliste nicht speichern,<br>weil es keine Schreibrechte im Installationspfad des Programms hat.<br>Bitte starten Sie das Programm mit Adminstratorrechten oder installieren Sie es im Verzeichnis 'eigene Dateien'."), NetworkingCodeTextKind::Wrapped},
    {2001, QT_TRANSLATE_NOOP("QObject", "Bearbeitungspauschale falsch gepflegt. "), NetworkingCodeTextKind::Support},
    {2002, QT_TRANSLATE_NOOP("QObject", "Artikel falsch gepflegt. "), NetworkingCodeTextKind::Support},
    {2003, QT_TRANSLATE_NOOP("QObject", "Länderliste falsch gepflegt. "), NetworkingCodeTextKind::Support},
    {2004, QT_TRANSLATE_NOOP("QObject", "Kreditkartenliste falsch gepflegt."), NetworkingCodeTextKind::Support},
    {2005, QT_TRANSLATE_NOOP("QObject", "Schreiben auf Festplatte fehlgeschlagen"), NetworkingCodeTextKind::Wrapped},
    {2006, QT_TRANSLATE_NOOP("QObject", "Server spricht zu neues Protokoll. Bitte updaten Sie die Software"), NetworkingCodeTextKind::Wrapped},
    {3000, QT_TRANSLATE_NOOP("QObject", "Proxy oder Firewall blockiert die Kommunikation."), NetworkingCodeTextKind::Wrapped},
    {3005, QT_TRANSLATE_NOOP("QObject", "Proxy nicht erreichbar. Bitte überrüfen Sie Ihre Einstellungen."), NetworkingCodeTextKind::ProxyHint},
    {3006, QT_TRANSLATE_NOOP("QObject", "Konnte Hostnamen nicht ermitteln."), NetworkingCodeTextKind::NetworkHint},
    {3007, QT_TRANSLATE_NOOP("QObject", "Server antwortet nicht."), NetworkingCodeTextKind::ProxyHint},
    {3026, QT_TRANSLATE_NOOP("QObject", "Datei existiert nicht."), NetworkingCodeTextKind::Wrapped},
    {3028, QT_TRANSLATE_NOOP("QObject", "Operation zurückgesetzt. Server antwortet nicht (Timeout)"), NetworkingCodeTextKind::Wrapped},
    {3052, QT_TRANSLATE_NOOP("QObject", "Problem mit Proxy oder Firewall. Ihre Anfrage wird nicht durchgereicht. Konfigurieren Sie Ihre Firewall oder den Proxyserver neu, oder wenden Sie sich an deren Administrator."), NetworkingCodeTextKind::ProxyHint},
    {3056, QT_TRANSLATE_NOOP("QObject", "Problem mit Proxy oder Firewall. Ihre Anfrage wird nicht durchgereicht. Konfigurieren Sie Ihre Firewall oder den Proxyserver neu, oder wenden Sie sich an deren Administrator."), NetworkingCodeTextKind::ProxyHint},
    {3060, QT_TRANSLATE_NOOP("QObject", "Das Sicherheitszertifikat des Servers konnte nicht erfolgreich geprüft werden. Bitte versuchen Sie es später noch einmal."), NetworkingCodeTextKind::Wrapped},
    {3407, QT_TRANSLATE_NOOP("QObject", "Die Authentifizierung gegenüber den Proxy ist nicht gelungen"), NetworkingCodeTextKind::Wrapped},
    {3500, QT_TRANSLATE_NOOP("QObject", "Kein Fehler"), NetworkingCodeTextKind::Wrapped},
    {3501, QT_TRANSLATE_NOOP("QObject", "Der Server verweigert die Verbindung (der Server akzeptiert keine Anfragen)."), NetworkingCodeTextKind::Wrapped},
    {3502, QT_TRANSLATE_NOOP("QObject", "Der Server hat die Verbindung vorzeitig unterbrochen."), NetworkingCodeTextKind::Wrapped},
    {3503, QT_TRANSLATE_NOOP("QObject", "Der Servername konnte nicht gefunden werden (ungültiger Servername)."), NetworkingCodeTextKind::Wrapped},
    {3504, QT_TRANSLATE_NOOP("QObject", "Operation zurückgesetzt. Server antwortet nicht (Timeout)"), NetworkingCodeTextKind::Wrapped},
    {3505, QT_TRANSLATE_NOOP("QObject", "Die Anfrage wurde vorzeitig durch eine Aufruf von abort() oder close() beendet."), NetworkingCodeTextKind::Wrapped},
    {3506, QT_TRANSLATE_NOOP("QObject", "Der SSL/TLS Handshake ist fehlgeschlagen und es konnte keine verschlüsselte Verbindung hergestellt werden."), NetworkingCodeTextKind::Wrapped},
    {3599, QT_TRANSLATE_NOOP("QObject", "Ein unbekannter Netwerkfehler ist aufgetreten."), NetworkingCodeTextKind::Wrapped},
    {3601, QT_TRANSLATE_NOOP("QObject", "Die Verbindung zum Proxy Server wurde verweigert (der Proxy Server akzeptiert keine Anfragen)."), NetworkingCodeTextKind::Wrapped},
    {3602, QT_TRANSLATE_NOOP("QObject", "Der Proxyserver hat die Verbindung vorzeitig beendet."), NetworkingCodeTextKind::Wrapped},
    {3603, QT_TRANSLATE_NOOP("QObject", "Der Proxyname konnte nicht gefunden werden (ungültiger Proxyname)."), NetworkingCodeTextKind::Wrapped},
    {3604, QT_TRANSLATE_NOOP("QObject", "Operation zurückgesetzt. Der Proxy Server antwortet nicht (Timeout)"), NetworkingCodeTextKind::Wrapped},
    {3605, QT_TRANSLATE_NOOP("QObject", "Die Authentifizierung gegenüber den Proxy ist nicht gelungen."), NetworkingCodeTextKind::Wrapped},
    {3699, QT_TRANSLATE_NOOP("QObject", "Ein unbekannter Fehler beim Proxy Server ist aufgetreten."), NetworkingCodeTextKind::Wrapped},
    {3701, QT_TRANSLATE_NOOP("QObject", "Der Zugang zum Inhalt wurde verweigert (ähnlich HTTP error 401)."), NetworkingCodeTextKind::Wrapped},
    {3702, QT_TRANSLATE_NOOP("QObject", "Die angeforderte Operation ist auf dem Inhalt nicht erlaubt."), NetworkingCodeTextKind::Wrapped},
    {3703, QT_TRANSLATE_NOOP("QObject", "Der Angeforderte Inhalt wurde nicht gefunden (ähnlich HTTP error 404)."), NetworkingCodeTextKind::Wrapped},
    {3704, QT_TRANSLATE_NOOP("QObject", "Die Authentifizierung gegenüber dem Server ist nicht gelungen."), NetworkingCodeTextKind::Wrapped},
    {3799, QT_TRANSLATE_NOOP("QObject", "Ein unbekannter Fehler im Zusammenhang mit dem Inhalt ist aufgetreten."), NetworkingCodeTextKind::Wrapped},
    {3801, QT_TRANSLATE_NOOP("QObject", "Diese Netzwerk APi unterstützt diese unbekannte Protokoll nicht."), NetworkingCodeTextKind::Wrapped},
    {3802, QT_TRANSLATE_NOOP("QObject", "Die angeforderte Operation ist für dieses Protokoll nicht verfügbar."), NetworkingCodeTextKind::Wrapped},
    {3899, QT_TRANSLATE_NOOP("QObject", "Im Protokoll ist ein Fehler aufgetreten (Parsing Fehler, ungültiger oder unerwartete Reaktionen, etc.)"), NetworkingCodeTextKind::Wrapped},
    {5000, QT_TRANSLATE_NOOP("QObject", "Load Balancing Server nicht erreichbar"), NetworkingCodeTextKind::Wrapped},
    {5001, QT_TRANSLATE_NOOP("QObject", "Keine Antwort vom Server beim Abschließen der Bestellung. Es kann sein, dass die Bestellung trotzdem richtig abgeschlossen wurde. In diesem Fall erreicht Sie in etwa 5-30 Minuten eine Bestätigungsmail. Wenn Sie den Vorgang abbrechen, senden Sie bitte innerhalb dieses Zeitraums die Bestellung <b>nicht</b> noch einmal, ansonsten kann es eine Doppelbestellung geben!"), NetworkingCodeTextKind::Wrapped},
    {5003, QT_TRANSLATE_NOOP("QObject", "Eines Ihrer Fotos wurde beschädigt (%1). Die Bestellung wird abgebrochen. Bitte versuchen Sie es noch einmal."), NetworkingCodeTextKind::Wrapped},
};

// Marks the text as rich text for Qt. Nothing is escaped, so tags inside the messages, such as the
// "<br>" in 2000 and the "<b>" in 5001, keep their effect; a literal "<" would have to be escaped
// beforehand.
QString richText(const QString& text)
{
    return QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
}

} // namespace

// Gives code outside this file the same wrapping as the table messages get, since richText() is
// local to it.
QString ETNetworkingError::toRichText(const QString& text)
{
    return richText(text);
}

// Returned without "<qt>", because codeText() and text() join it to a message first and wrap the
// two together or append it after the wrapped part.
QString ETNetworkingError::proxyHint()
{
    // The program's own way to its proxy settings: the menu "Fenster",
    // "Einstellungen...", the page "Netzwerk".
    return translatedNetworkText("Bitte überprüfen Sie die Netzwerkeinstellungen Ihres Systems und die "
                                 "Proxy-Einstellungen im Menü Fenster/Einstellungen.../Netzwerk. Bitte beachten Sie, "
                                 "dass in der Firewall die Ports 80 und 443 freigeschaltet sein müssen.");
}

// Unwrapped like proxyHint(), for the same joining in codeText().
QString ETNetworkingError::networkHint()
{
    return translatedNetworkText("Bitte überprüfen Sie die Netzwerkeinstellungen Ihres Systems.");
}

// Searches the table from the top and builds the message of the first row with this code; a second
// row with the same code would never be reached. An unknown code gives a null string, which text()
// takes as the sign to fall back. A "%1" is left in place, as the detail is known only to the
// object. The search doesn't rely on the rows being sorted.
QString ETNetworkingError::codeText(int code)
{
    for (const NetworkingCodeTextEntry& entry : kNetworkingCodeTexts) {
        if (entry.code != code)
            continue;
        // Translated before any tag or hint is added, because the translation is found by the
        // exact source text.
        const QString text = translatedNetworkText(entry.text);
        switch (entry.kind) {
        case NetworkingCodeTextKind::Plain:
            return text;
        case NetworkingCodeTextKind::Support:
            // Two separately wrapped blocks, not one: code 2004 gives "<qt>Kreditkartenliste
            // ...</qt><qt>Fehlerhafte Daten ...</qt>".
            return richText(text)
                + richText(translatedNetworkText("Fehlerhafte Daten vom Server.  Bitte wenden Sie sich an den Support."));
        case NetworkingCodeTextKind::ProxyHint:
            // Here the hint goes inside the same "<qt>" as the message, on a line of its own.
            return richText(text + QStringLiteral("<br>") + proxyHint());
        case NetworkingCodeTextKind::NetworkHint:
            return richText(text + QStringLiteral("<br>") + networkHint());
        // This break leaves only the switch; the return below it then ends the loop at the
        // matching row.
        case NetworkingCodeTextKind::Wrapped:
            break;
        }
        return richText(text);
    }
    return QString();
}

// The codes that have a text of their own, in table order and including 0. Codes covered only by a
// class sentence or the HTTP line aren't in the list.
QList<int> ETNetworkingError::tableCodes()
{
    QList<int> codes;
    for (const NetworkingCodeTextEntry& entry : kNetworkingCodeTexts)
        codes << entry.code;
    return codes;
}

// Looks at the number alone: 3407 has class 5 whether it came from raise() or from an HTTP status
// 407.
int ETNetworkingError::errorClass() const
{
    return errorClassOf(m_code);
}

// Sorts a code into the class that decides the fallback sentence and the dialog of askRetry(): 0
// no error, 1 not recoverable, 2 program error, 3 wrong input, 4 remote system, 5 no connection, 6
// try again, 7 faulty order declaration. The single codes and the ranges below don't overlap, so
// their order has no effect on the result; keep it that way when adding a code. It is static so
// that a number can be classified without an error object.
int ETNetworkingError::errorClassOf(int code)
{
    switch (code) {
    case 0: case 33: case 49: case 53: case 85: case 533: case 920:
        return 0;
    case 1: case 26: case 27: case 35: case 511: case 804: case 999: case 2001: case 5003:
        return 1;
    case 2: case 5: case 6: case 80: case 88:
        return 3;
    case 5001:
        return 4;
    case 1500: case 3407: case 5000:
        return 5;
    case 28: case 29: case 57: case 61:
        return 6;
    case 531: case 631:
        return 7;
    default:
        break;
    }
    if (inRange(code, 8, 16) || inRange(code, 37, 44) || inRange(code, 70, 72))
        return 3;
    if (inRange(code, 1000, 1004))
        return 4;
    // 3005 to 3007 are proxy not found, host not found and no connection. Class 6 makes askRetry()
    // offer the network settings for them.
    if (inRange(code, 3005, 3007))
        return 6;
    // The gap at 511 is needed: that code, too many pictures in an order, is class 1 in the switch
    // above.
    if (inRange(code, 501, 510) || inRange(code, 512, 520))
        return 7;
    // What is left splits at 2000: 93 becomes class 2 and 2002 becomes class 7. Unknown codes thus
    // also get a class, and askRetry() shows them without offering a retry.
    return code < 2000 ? 2 : 7;
}

// Tells a failed connection from an answer that reported an error. The listed codes are 3000 plus
// a libcurl result, so ReceiveError 56 appears as 3056. A rejected certificate, 3060, isn't listed
// and gives false. The list is separate from errorClassOf(), so a new transfer code has to be
// considered in both places.
bool ETNetworkingError::isConnectionFailure() const
{
    // An HTTP status means that a server or proxy did answer, so it is ruled out before the number
    // is looked at.
    if (m_httpStatus)
        return false;
    switch (m_code) {
    case 3005: // the proxy's name not found
    case 3006: // the server's name not found
    case 3007: // no connection
    case 3018: // the answer ended early
    case 3028: // timed out
    case 3035: // the TLS handshake failed
    case 3052: // closed without an answer
    case 3055: // sending failed
    case 3056: // receiving failed (a reset)
        return true;
    default:
        return false;
    }
}

// Builds the message and puts the code in brackets behind it. For example, status 404 is stored as
// 3404, has no table row and is above 3299, so it becomes "HTTP-Fehler 404 ..." with the proxy
// hint and ends in " [3404]". Status 407 stays below 3500 and keeps its own table text about the
// proxy login. Status 503 skips the table because of the flag, whereas raise(3503) shows the table
// text about the server name.
QString ETNetworkingError::text() const
{
    // A transfer's HTTP status from 500 on falls on the downloader's codes:
    // it is shown as the status it is.
    QString message = m_httpStatus && m_code >= 3500 ? QString() : codeText(m_code);
    // Empty covers both ways to have no table text: an unknown code and a status from 500 on.
    // Subtracting 3000 in the next branch undoes the addition made in raiseHttpStatus().
    if (!message.isEmpty()) {
        // The check keeps arg() away from texts without a place marker, for which Qt would print a
        // warning.
        if (message.contains(QLatin1String("%1")))
            message = message.arg(m_detail);
    } else if (m_code > 3299)
        message = richText(translatedNetworkText("HTTP-Fehler %1 bei der Übertragung.").arg(m_code - 3000) + QLatin1Char(' ')
                           + proxyHint());
    else
        message = classText(errorClass());
    // arg() applies to the bracket literal alone, so a "%1" that came in with the detail isn't
    // replaced by the code.
    return message + QStringLiteral(" [%1]").arg(m_code);
}

// Shows the error in a box chosen by its class and returns true when the caller should repeat the
// request; it doesn't repeat anything itself. Classes 4, 5 and 6 leave the choice to the user, the
// others only inform and give false. It blocks until the box, and the settings dialog if one is
// opened, is closed.
bool ETNetworkingError::askRetry(QWidget* parent) const
{
    const QString title = translatedNetworkText("Ein Fehler ist aufgetreten");
    // Code 0 would have class 0 and land in the default branch without a retry. Its table text
    // speaks of a blocking proxy or firewall, so it is handled as a missing connection and offers
    // the network settings.
    const int usedClass = m_code == 0 ? 5 : errorClass();
    ETRequesterController* requester = ETRequesterController::instance();
    switch (usedClass) {
    // Codes 1000 to 1004 and 5001. Network settings aren't offered, since the trouble lies on the
    // remote side.
    case 4: {
        const int answer = requester->networkingErrorBoxRemoteSystem(
            title, text() + translatedNetworkText("<p>Wollen Sie es noch einmal versuchen?"), QMessageBox::Warning,
            translatedNetworkText("Noch einmal versuchen"), translatedNetworkText("Abbrechen"), parent);
        // Any other answer than Retry counts as giving up.
        return answer == QMessageBox::Retry;
    }
    case 5:
    case 6: {
        const int answer = requester->networkingErrorBox(
            title, text() + translatedNetworkText("<p>Wollen Sie die Netzwerk-Einstellungen ändern?"), QMessageBox::Warning,
            translatedNetworkText("Netzwerkeinstellungen ändern"), translatedNetworkText("Noch einmal versuchen"), translatedNetworkText("Abbrechen"),
            parent);
        // Yes stands for changing the settings. The page is selected before the dialog is run,
        // because execDialog() returns only when the user is done with it.
        if (answer == QMessageBox::Yes) {
            ETPreferencesDialog::instance()->showTab(ETPreferencesDialog::NetworkTab);
            ETRequesterAnswerSource::current()->execDialog(ETPreferencesDialog::instance());
        }
        // Both Yes and No mean another attempt, with Yes going through the settings first. The
        // outcome of the settings dialog isn't looked at, so closing it without a change still
        // leads to a retry.
        return answer == QMessageBox::Yes || answer == QMessageBox::No;
    }
    // Wrong input would fail in the same way again, so the box has just a cancel button and the
    // user has to correct the data first.
    case 3:
        requester->messageBox(title, text(), QMessageBox::Warning, QMessageBox::Cancel, 0, 0, parent);
        return false;
    // Classes 1, 2 and 7, and class 0 for codes other than 0. The box is marked critical instead
    // of as a warning, and no retry is offered.
    default:
        requester->messageBox(title, text(), QMessageBox::Critical, QMessageBox::Cancel, 0, 0, parent);
        return false;
    }
}
