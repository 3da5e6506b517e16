#include "ZelkTest.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

// The unity build compiles several source files as one, so two files that
// each define a file-local helper of the same name (in an anonymous namespace
// or as static) no longer compile once they land in the same batch. Which
// files share a batch changes whenever a file is added, so every file-local
// name must be unique across the library.
namespace {

// The line without its comment and the contents of its string and character
// literals, so that only the code's own braces are counted.
QString codeOf(const QString& line)
{
    QString code;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('/'))
            break;
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else
            code += c;
    }
    return code;
}

} // namespace

class TestUnityNames : public QObject
{
    Q_OBJECT
private slots:
    void fileLocalNamesAreUnique()
    {
        const QString src = ZelkTest::sourceResourcesDir() + QStringLiteral("/../src");
        const QRegularExpression typeName(QStringLiteral(
            R"(^(?:static\s+)?(?:inline\s+)?(?:(?:constexpr|const)\s+)*(?:struct|class|enum(?:\s+class)?)\s+(\w+))"));
        const QRegularExpression valueName(QStringLiteral(
            R"(^(?:template\s*<.*>\s*)?(?:static\s+)?(?:inline\s+)?(?:(?:constexpr|const)\s+)*[\w:<>,\*& ]+?[\s\*&]+(\w+)\s*[\(=\[\{;])"));
        const QRegularExpression anonymousStart(QStringLiteral(R"(^namespace\s*\{)"));
        QMap<QString, QSet<QString>> definedIn;
        QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const QStringList lines = QString::fromUtf8(ZelkTest::readFile(path)).split(QLatin1Char('\n'));
            // Brace depth before each line; an anonymous namespace opened at
            // depth d holds its names at depth d + 1.
            int depth = 0;
            QList<int> anonymousDepths;
            for (const QString& line : lines) {
                const int before = depth;
                const QString code = codeOf(line);
                depth += code.count(QLatin1Char('{')) - code.count(QLatin1Char('}'));
                while (!anonymousDepths.isEmpty() && depth < anonymousDepths.last())
                    anonymousDepths.removeLast();
                if (anonymousStart.match(line).hasMatch()) {
                    anonymousDepths.append(before + 1);
                    continue;
                }
                const bool inAnonymous = !anonymousDepths.isEmpty() && before == anonymousDepths.last();
                const bool fileStatic = before == 0 && line.startsWith(QLatin1String("static "));
                if (!inAnonymous && !fileStatic)
                    continue;
                if (line.isEmpty() || line.front().isSpace() || line.startsWith(QLatin1Char('}'))
                    || line.startsWith(QLatin1Char('/')) || line.startsWith(QLatin1Char('#')))
                    continue;
                QRegularExpressionMatch m = typeName.match(line);
                if (!m.hasMatch())
                    m = valueName.match(line);
                if (m.hasMatch())
                    definedIn[m.captured(1)].insert(QDir(src).relativeFilePath(path));
            }
        }
        QVERIFY(files > 100);
        QStringList clashes;
        for (auto i = definedIn.cbegin(); i != definedIn.cend(); ++i) {
            if (i.value().size() > 1) {
                QStringList where(i.value().begin(), i.value().end());
                where.sort();
                clashes << i.key() + QStringLiteral(": ") + where.join(QStringLiteral(", "));
            }
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestUnityNames)
#include "tst_unitynames.moc"
