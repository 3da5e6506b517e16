#include "ETNetworkingError.h"

#include "ETPreferencesDialog.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"

#include <QCoreApplication>
#include <QMessageBox>

ETNetworkingError::ETNetworkingError(int code)
    : m_code(code)
{
}

void ETNetworkingError::raise(int code, const QString& detail)
{
    m_code = code;
    m_detail = detail;
    qWarning("ETNetworkingError::raise(%d) %s", code, detail.toLatin1().constData());
}

void ETNetworkingError::clear()
{
    m_code = 0;
    m_detail.clear();
}

namespace {

bool inRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

QString translatedNetworkText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString reportSentence()
{
    return QLatin1Char(' ') + translatedNetworkText("Bitte füllen Sie den Bugreport aus!");
}

QString proxyHint()
{
    return translatedNetworkText("Bitte überprüfen Sie die Netzwerkeinstellungen Ihres Systems und die Proxy-Einstellungen im "
                      "Menü Extras/Optionen/Netzwerk. Bitte beachten Sie, dass in der Firewall die Ports 80 und 443 "
                      "freigeschaltet sein müssen.");
}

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
    default:
        return translatedNetworkText("Programmfehler!") + reportSentence();
    }
}

// The web client's errors (3500 plus the toolkit's network error code).
QString webClientText(int code)
{
    switch (code) {
    case 3500: return translatedNetworkText("Kein Fehler");
    case 3501: return translatedNetworkText("Der Server verweigert die Verbindung (der Server akzeptiert keine Anfragen).");
    case 3502: return translatedNetworkText("Der Server hat die Verbindung vorzeitig unterbrochen.");
    case 3503: return translatedNetworkText("Der Servername konnte nicht gefunden werden (ungültiger Servername).");
    case 3504: return translatedNetworkText("Operation zurückgesetzt. Server antwortet nicht (Timeout)");
    case 3505: return translatedNetworkText("Die Anfrage wurde vorzeitig durch eine Aufruf von abort() oder close() beendet.");
    case 3506:
        return translatedNetworkText("Der SSL/TLS Handshake ist fehlgeschlagen und es konnte keine verschlüsselte Verbindung "
                          "hergestellt werden.");
    case 3599: return translatedNetworkText("Ein unbekannter Netwerkfehler ist aufgetreten.");
    case 3601:
        return translatedNetworkText("Die Verbindung zum Proxy Server wurde verweigert (der Proxy Server akzeptiert keine "
                          "Anfragen).");
    case 3602: return translatedNetworkText("Der Proxyserver hat die Verbindung vorzeitig beendet.");
    case 3603: return translatedNetworkText("Der Proxyname konnte nicht gefunden werden (ungültiger Proxyname).");
    case 3604: return translatedNetworkText("Operation zurückgesetzt. Der Proxy Server antwortet nicht (Timeout)");
    case 3605: return translatedNetworkText("Die Authentifizierung gegenüber den Proxy ist nicht gelungen.");
    case 3699: return translatedNetworkText("Ein unbekannter Fehler beim Proxy Server ist aufgetreten.");
    case 3701: return translatedNetworkText("Der Zugang zum Inhalt wurde verweigert (ähnlich HTTP error 401).");
    case 3702: return translatedNetworkText("Die angeforderte Operation ist auf dem Inhalt nicht erlaubt.");
    case 3703: return translatedNetworkText("Der Angeforderte Inhalt wurde nicht gefunden (ähnlich HTTP error 404).");
    case 3704: return translatedNetworkText("Die Authentifizierung gegenüber dem Server ist nicht gelungen.");
    case 3799: return translatedNetworkText("Ein unbekannter Fehler im Zusammenhang mit dem Inhalt ist aufgetreten.");
    case 3801: return translatedNetworkText("Diese Netzwerk APi unterstützt diese unbekannte Protokoll nicht.");
    case 3802: return translatedNetworkText("Die angeforderte Operation ist für dieses Protokoll nicht verfügbar.");
    case 3899:
        return translatedNetworkText("Im Protokoll ist ein Fehler aufgetreten (Parsing Fehler, ungültiger oder unerwartete "
                          "Reaktionen, etc.)");
    default:
        return QString();
    }
}

QString richText(const QString& text)
{
    return QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
}

} // namespace

int ETNetworkingError::errorClass() const
{
    return errorClassOf(m_code);
}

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
    if (inRange(code, 3005, 3007))
        return 6;
    if (inRange(code, 501, 510) || inRange(code, 512, 520))
        return 7;
    return code < 2000 ? 2 : 7;
}

QString ETNetworkingError::text() const
{
    QString message = webClientText(m_code);
    if (!message.isEmpty())
        message = richText(message);
    else if (m_code > 3299)
        message = richText(translatedNetworkText("HTTP-Fehler %1 bei der Übertragung.").arg(m_code - 3000) + QLatin1Char(' ')
                           + proxyHint());
    else
        message = classText(errorClass());
    return message + QStringLiteral(" [%1]").arg(m_code);
}

bool ETNetworkingError::askRetry(QWidget* parent) const
{
    const QString title = translatedNetworkText("Ein Fehler ist aufgetreten");
    const int usedClass = m_code == 0 ? 5 : errorClass();
    ETRequesterController* requester = ETRequesterController::instance();
    switch (usedClass) {
    case 4: {
        const int answer = requester->networkingErrorBoxRemoteSystem(
            title, text() + translatedNetworkText("<p>Wollen Sie es noch einmal versuchen?"), QMessageBox::Warning,
            translatedNetworkText("Noch einmal versuchen"), translatedNetworkText("Abbrechen"), parent);
        return answer == QMessageBox::Retry;
    }
    case 5:
    case 6: {
        const int answer = requester->networkingErrorBox(
            title, text() + translatedNetworkText("<p>Wollen Sie die Netzwerk-Einstellungen ändern?"), QMessageBox::Warning,
            translatedNetworkText("Netzwerkeinstellungen ändern"), translatedNetworkText("Noch einmal versuchen"), translatedNetworkText("Abbrechen"),
            parent);
        if (answer == QMessageBox::Yes) {
            ETPreferencesDialog::instance()->showTab(ETPreferencesDialog::NetworkTab);
            ETRequesterAnswerSource::current()->execDialog(ETPreferencesDialog::instance());
        }
        return answer == QMessageBox::Yes || answer == QMessageBox::No;
    }
    case 3:
        requester->messageBox(title, text(), QMessageBox::Warning, QMessageBox::Cancel, 0, 0, parent);
        return false;
    default:
        requester->messageBox(title, text(), QMessageBox::Critical, QMessageBox::Cancel, 0, 0, parent);
        return false;
    }
}
