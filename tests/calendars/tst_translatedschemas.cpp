/*
 * Checks how colour schema names behave when a translator is active: which names the list model
 * shows, how a template's schema name is resolved, and how a name passed straight to the
 * parameters is resolved. The set-up slot selects the fixtures and installs the translator, and
 * the later slots rely on both. Two source names are replaced, so one schema becomes reachable
 * only under its translated name, while a repeated name ends up as two rows.
 */
#include "CalendarTestSupport.h"
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumParameters.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

#include <QTranslator>

namespace {

// Renames two colour schemas in the schema names' translation context.
class SchemaTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "ETTranslate") != 0)
            return QString();
        if (qstrcmp(sourceText, "Meeresblau") == 0)
            return QStringLiteral("Ozean");
        if (qstrcmp(sourceText, "Doppelt") == 0)
            return QStringLiteral("Zweifach");
        // A null string tells Qt that this translator has no entry, so the source text is used;
        // "Grau" therefore stays "Grau" in the list.
        return QString();
    }

    // No message file is loaded, so the base class would report an empty translator and
    // installTranslator() would return false, failing initTestCase().
    bool isEmpty() const override { return false; }
};

} // namespace

// Colour-schema names under a translation that is installed before the list
// is read: the list holds the translated names, templates name the source text.
class TestTranslatedSchemas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CalendarTestSupport::useFixtures());
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

    void listHoldsTheTranslatedNames()
    {
        const ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        QStringList names;
        for (int row = 0; row < 7; ++row)
            names << model->data(model->index(row), Qt::DisplayRole).toString();
        // The repeated "Doppelt" is compared as written with the stored
        // "Zweifach", so it becomes a second schema of that name.
        QCOMPARE(names, (QStringList {QStringLiteral("Ohne Zellen"), QStringLiteral("Ozean"),
                                      QStringLiteral("Nur Hintergrund"), QStringLiteral("Nur gerade"),
                                      QStringLiteral("Zweifach"), QStringLiteral("Zweifach"), QStringLiteral("Grau")}));
        QVERIFY(!model->schema(QStringLiteral("Meeresblau")));
        QCOMPARE(model->indexOf(QStringLiteral("Zweifach")), 4);
        // Only the first of two equal names is ever found.
        QCOMPARE(model->schema(QStringLiteral("Zweifach"))->outlineColor(), QColor(Qt::red));
        QCOMPARE(model->schema(QStringLiteral("Zweifach"))->backgroundColor(4, true), QColor(Qt::white));
    }

    void templateReadTranslatesTheColourSchemaName()
    {
        QDomDocument document;
        QVERIFY(document.setContent(
            QStringLiteral("<calendararea colorschema='Meeresblau' layoutschema='Wochenzeilen'/>")));
        ETCalendariumParameters parameters;
        QVERIFY(parameters.read(ETXMLReader(), document.documentElement()));
        QCOMPARE(parameters.colorSchema().name(), QStringLiteral("Ozean"));
        // The name alone would not prove a match, since a name that is not found is kept as well;
        // the colour shows that the schema itself was found.
        QCOMPARE(parameters.colorSchema().backgroundColor(2, true), QColor(0xcc, 0xe0, 0xff));
        QCOMPARE(parameters.layoutSchema().name(), QStringLiteral("Wochenzeilen"));
    }

    void projectValuesAreNotTranslated()
    {
        // Must exist before the parameters are built, because the constructor already emits the
        // warning.
        ZelkTest::MessageRecorder recorder;
        const ETCalendariumParameters fromProject(QString(), QString(), 0, QStringLiteral("Meeresblau"),
                                                  QStringLiteral("Wochenzeilen"), 0, QString());
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETCalendariumParameters::readLayout: name: Meeresblau not found !")));
        QCOMPARE(fromProject.colorSchema().name(), QStringLiteral("Meeresblau"));
        // The translated name matches the list entry directly, giving the same colour as the
        // template that names "Meeresblau".
        const ETCalendariumParameters saved(QString(), QString(), 0, QStringLiteral("Ozean"),
                                            QStringLiteral("Wochenzeilen"), 0, QString());
        QCOMPARE(saved.colorSchema().backgroundColor(2, true), QColor(0xcc, 0xe0, 0xff));
    }

private:
    // The application keeps only a pointer to the translator, so it has to live as long as the
    // tests.
    SchemaTranslator m_translator;
};

ZELK_TEST_MAIN(TestTranslatedSchemas)
#include "tst_translatedschemas.moc"
