#pragma once

#include "ETLogInfo.h"

#include <QString>
#include <QStringList>

// The program's start sequence; main() only calls zelkMain().
int zelkMain(int argc, char** argv);

// Computes and registers the resource folder ("Resources" beside the program
// folder), the folder of the program's own translations ("international"
// beside it) and the per-user writable resource folder. False, with the reason
// in *failure, when the writable folder cannot be made.
bool initPaths(QString* failure);

// The end of a start that cannot go on: the reason on the error output,
// and the program's exit status (1).
int endStart(const QString& reason);

// What reading the command-line options decided.
struct ZelkOptionResult
{
    enum Outcome { Continue, Exit, Fatal };
    Outcome outcome = Continue;
    int exitStatus = 0;          // with Exit
    QString fatalMessage;        // with Fatal
    int firstPlainArgument = 0;  // index of the first word after the options
    bool priceUpdate = false;    // "-A"
    bool calendarBatch = false;  // "-G"
    bool dumpProductList = false; // "-p": write the catalogue lists, then exit
    QString language;            // "-L" as given; a language without a file is warned about
};

// The folder the program was started in. The program works in its own
// folder (initPaths), so the paths of the command line (documents, the
// folders and files of options) are taken from here. Empty: paths stay as
// they are given.
void setStartFolder(const QString& folder);
// The path within the start folder when it is relative; otherwise, and for
// an empty path, as given.
QString startFolderPath(const QString& path);

// Before the application is made: when an option word before the first
// plain argument (and before an option that ends the start) asks for the
// usage ("--help", "-h") or is unknown, or when "-L" has no language, the
// usage is answered (answerUsage, answerMissingLanguage) and the exit status
// put in *status.
bool usageRequested(const QStringList& words, int* status);
// The usage text on the standard output; an unknown option word is named on
// the warning output first. 0 for "--help" and "-h", 2 for an unknown option.
int answerUsage(const QStringList& words, const QString& word);
// "-L" without a language: the reason on the warning output, the usage on
// the standard output; 2, as for an unknown option.
int answerMissingLanguage(const QStringList& words);
// Whether a translation file of the language (as "-L" names it, any case)
// lies in one of the folders; German, the program's own language, always is.
bool languageAvailable(const QString& language, const QStringList& folders);

// The value of the option word at index (attached, or the next word, which is
// then consumed); a null string when there is none.
QString optionValue(const QStringList& words, int& index);

// Reads the options from words[1] on and applies each to the configuration
// object that owns it. A language ("-L") without a translation file is
// named on the warning output, and the start goes on.
ZelkOptionResult readOptions(const QStringList& words);

// The usage text, one line per entry.
QStringList usageText(const QString& programPath);

// Installs the seams through which lower parts of the program reach higher
// ones (canvas, online services, editor, cart, order processing, customer
// record, assistants); the program's start and the main-window tests call it.
void installProgramSeams();

// Hands the configuration to the services that ask for it (background save,
// file watcher, order-CD burner, EXIF reader).
void connectServices();

// Translations (the program's own, then the resource folder's) and the
// system description in the log.
void initStartup();

// Starts the registries, each announced on the splash screen.
void initRegistries();

// The special runs, or: the retail-chain start or the documents of the
// command line for the start handler, the main window through the
// composition root, the delayed update check and cart restore, the photo
// show and the event loop; its result.
int run(int firstPlainArgument);

// "-A": the automatic price update; 0 when it succeeded, 1 otherwise.
int runPriceUpdate();
// The plain arguments from the first on, without the word "/O9I7" (any case),
// relative paths taken from the start folder.
QStringList startArguments(const QStringList& words, int firstPlainArgument);
// "-B": folder and product are the plain arguments (with the defaults and
// warnings when they are missing), handed to the start handler.
void startRetailChain(const QStringList& words, int firstPlainArgument);
// "-i": asks for a target folder and copies the folder's pictures there
// (never overwriting); the photo show then uses the target, or the source
// when no folder was chosen.
void importPictures(const QString& source);
// Opens the photo viewer on the photo-show folder, if one was given, and
// shows the main window.
void startPhotoShow();

// Installs the toolkit's translation of its own texts for the program's
// locale (standard buttons, file dialogs), when the system has it.
void installToolkitTranslator();

// Directory checksum check: 0 when the folder passes, -1 otherwise.
int checkFolder(const QString& folder);
