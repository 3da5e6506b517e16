// zelk-mocview: writes a lean copy of the toolkit's header folder for moc.
//
// moc reads every header a file includes, to learn which classes are
// QObjects or gadgets, which types are declared meta-types or interfaces and
// which headers its output must include. For the library's four hundred
// headers the toolkit's own headers cost nine tenths of moc's time, though
// moc takes only those few facts from them. The copy keeps, for every
// toolkit header, its preprocessor lines (includes, conditions, macros:
// unchanged, so the same headers are reached under the same conditions) and
// those facts; every other declaration is left out. moc run on the copy
// writes the same output as on the toolkit's headers.
//
//   zelk-mocview <toolkit include folder> <output folder>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

// A line that must stay, with its arguments up to the closing parenthesis.
// Only at the start of a line: written inside a class (the sockets' moc
// include) moc skips it with the rest of an included class.
const QRegularExpression mocViewKept(QStringLiteral(
    R"(^(Q_DECLARE_METATYPE|QT_DECL_METATYPE_EXTERN|QT_DECL_METATYPE_EXTERN_TAGGED|Q_DECLARE_INTERFACE|Q_MOC_INCLUDE|Q_DECLARE_OPAQUE_POINTER)\s*\()"));
// The head of a class, its brace on this line or one of the next ones.
const QRegularExpression mocViewClassStart(QStringLiteral(R"(^\s*(?:class|struct)\s+\w)"));
const QRegularExpression mocViewClassHead(QStringLiteral(
    R"(^\s*(?:class|struct)\s+(?:Q_\w+_EXPORT\s+)?(?:Q_DECL_\w+(?:\([^)]*\))?\s+)?(\w+)\s*(?:final\s*)?(:[^{]*)?\{)"));
// What makes a class a QObject or a gadget for moc: the first member.
const QRegularExpression mocViewClassKind(QStringLiteral(R"(^(?:public:\s*)?(Q_OBJECT|Q_GADGET(?:_EXPORT\([^)]*\))?)\b)"));
const QRegularExpression mocViewNamespace(QStringLiteral(R"(^\s*namespace\s+\w+\s*\{)"));
const QRegularExpression mocViewNamespaceKind(QStringLiteral(R"(^\s*(Q_NAMESPACE(?:_EXPORT\([^)]*\))?))"));

int mocViewDepth(const QString& text)
{
    return int(text.count(QLatin1Char('('))) - int(text.count(QLatin1Char(')')));
}

QString mocViewOf(const QStringList& lines)
{
    QStringList kept;
    bool continued = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (continued || line.trimmed().startsWith(QLatin1Char('#'))) {
            kept << line;
            continued = line.endsWith(QLatin1Char('\\'));
            continue;
        }
        if (mocViewKept.match(line).hasMatch()) {
            QString statement = line;
            for (int depth = mocViewDepth(line); depth > 0 && i + 1 < lines.size();) {
                statement += QLatin1Char('\n') + lines.at(++i);
                depth += mocViewDepth(lines.at(i));
            }
            kept << statement;
            continue;
        }
        if (mocViewClassStart.match(line).hasMatch()) {
            QString head = line;
            qsizetype last = i;
            while (!head.contains(QLatin1Char('{')) && !head.contains(QLatin1Char(';')) && last + 1 < lines.size()
                   && last - i < 4)
                head += QLatin1Char(' ') + lines.at(++last).trimmed();
            const QRegularExpressionMatch match = mocViewClassHead.match(head);
            if (!match.hasMatch())
                continue;
            QString body;
            for (qsizetype j = last + 1; j < lines.size() && j <= last + 3; ++j)
                body += lines.at(j).trimmed() + QLatin1Char(' ');
            const QRegularExpressionMatch kind = mocViewClassKind.match(body);
            if (kind.hasMatch())
                kept << QStringLiteral("class %1 %2{ %3 };").arg(match.captured(1), match.captured(2), kind.captured(1));
            continue;
        }
        if (mocViewNamespace.match(line).hasMatch() && i + 1 < lines.size()) {
            const QRegularExpressionMatch kind = mocViewNamespaceKind.match(lines.at(i + 1));
            if (kind.hasMatch())
                kept << line.trimmed() + QLatin1Char(' ') + kind.captured(1) + QStringLiteral(" }");
        }
    }
    return kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: zelk-mocview <toolkit include folder> <output folder>\n");
        return 2;
    }
    const QDir source(arguments.at(1));
    const QDir target(arguments.at(2));
    if (!source.exists()) {
        std::fprintf(stderr, "zelk-mocview: no folder %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    int written = 0;
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = target.filePath(source.relativeFilePath(path));
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(input.readAll());
        if (!QDir().mkpath(QFileInfo(copy).path())) {
            std::fprintf(stderr, "zelk-mocview: cannot make %s\n", qPrintable(QFileInfo(copy).path()));
            return 1;
        }
        QFile output(copy);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || output.write(mocViewOf(text.split(QLatin1Char('\n'))).toUtf8()) < 0) {
            std::fprintf(stderr, "zelk-mocview: cannot write %s\n", qPrintable(copy));
            return 1;
        }
        ++written;
    }
    return written > 0 ? 0 : 1;
}
