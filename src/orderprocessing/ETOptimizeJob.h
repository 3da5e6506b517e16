// The base of every job that prepares part of an order: it writes its files
// into the order folder, its parts of the order declaration and its lines of
// the order description "order.txt". The optimizer drives every job through
// step(): a job's work runs at most once, and a job that failed counts as
// done as well, so a retry of the order run does not repeat it.
//
// A job whose work may leave the order thread answers createWorker(): a
// background job over a copy of what the work needs (never the document),
// writing into temporary files. The scheduler runs the worker on the job
// manager and hands it back with finishWorker() on the order thread, where
// storeWorkerResult() names the files; step() runs the worker inline. Either
// way the flags, the signal and the result are the same. Without a worker
// prepareHeavyStuff() runs on the order thread.
//
// Jobs are made without a parent: a composite job deletes its children, the
// item that made a product job holds it, the optimizer only lists jobs.
//
// Each job knows the order way it prepares for (online unless told it goes
// on a CD, burnt here or sent by mail): the optimizer tells every job it
// runs, a job tells the jobs it holds, so no job asks the cart while the
// order thread runs.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class ETAPMBill;
class ETBackgroundJob;
class ETPhotoFunPage;
class ETTemplate;

class ETOptimizeJob : public QObject
{
    Q_OBJECT

public:
    ETOptimizeJob();
    ~ETOptimizeJob() override;

    // Skipped or done: true at once. Otherwise the work (the worker run
    // inline, or prepareHeavyStuff), then the done flag whatever the
    // outcome, one didSomeHeavyStuff, and the outcome.
    virtual bool step();
    // The work on the order thread; false when the job failed. Nothing here.
    virtual bool prepareHeavyStuff();
    virtual void setSkipped(bool skipped);
    virtual bool isSkipped();
    // Progress steps the job contributes, and those still to come.
    virtual int stepCount();
    virtual int pendingStepCount();
    // The files the job wrote, where it keeps a list; empty here.
    virtual QList<QFileInfo> producedFiles();
    // The job's lines of the order description, separated by "\n"; the
    // three counters number the files of one product (null: not numbered).
    // Empty here.
    virtual QString toOrderTxt(int* counterA, int* counterB, int* counterC);
    // Appends the job's part elements to the order position, numbering them
    // with the part counter; the bill prices them. Writes nothing here.
    virtual void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill);
    virtual void setHeavyStuffDone(bool done);
    virtual bool isHeavyStuffDone();
    // File names (without folder) of source pictures the job could not read.
    virtual QStringList brokenFiles();
    // The files the job could not write into the order folder (the disk
    // full or not writable): a failure of the folder, not of the pictures.
    virtual QStringList unwrittenFiles();

    // A worker that does the job's work off the order thread, owned by the
    // caller; null (here) when the work runs in prepareHeavyStuff.
    virtual std::unique_ptr<ETBackgroundJob> createWorker();
    // Ends a step whose worker has run (inline or on the job manager): the
    // worker's result is stored, the job is done, didSomeHeavyStuff is
    // emitted once; the stored result. On the order thread.
    bool finishWorker(ETBackgroundJob* worker);

    // "key<index>=value"; the index is written only when it is 1 or more.
    static QString orderTxtLine(const QString& key, int index, const QString& value);
    static QString orderTxtLine(const QString& key, int index, int value);
    // The value in the general format with 6 significant digits.
    static QString orderTxtLine(const QString& key, int index, double value);
    // A new "part" element appended to parent: "order_part_id" from the
    // counter (which advances), "type", "position_z" when z >= 0 and
    // "position_page" when page >= 0.
    static QDomElement createPartElement(QDomDocument& doc, QDomElement& parent, int* partCounter,
                                         const QString& type, int page, int z);
    // "layer" for a template free of charge; "cover" for a template made for
    // the empty page on page 0; else "content".
    static QString partTypeOf(ETTemplate* tmpl, int pageIndex);
    // The stacking position of a background part by the page type its
    // template is made for; -1 when that type has none.
    static int zPositionOf(int pageType);
    // Centre (integer mean, truncated toward zero) and even extent of a
    // document rectangle, in the declaration's tenths of a millimetre.
    static int xtciCenterX(const QRect& r);
    static int xtciCenterY(const QRect& r);
    static int xtciWidth(const QRect& r);
    static int xtciHeight(const QRect& r);
    static QString fileNameOf(const QFileInfo& file);
    // Whether the job prepares an order that goes on a CD (burnt here or
    // sent by mail: its files do not travel with the upload); false (online)
    // until told otherwise. A job holding other jobs tells them too.
    virtual void setOnCD(bool onCD);
    bool onCD() const { return myOnCD; }
    // The name a part gives its file: bare on a CD (the files lie beside the
    // declaration), else absolute.
    static QString partFileName(const QFileInfo& file, bool onCD);
    // The same for this job's order way.
    QString partFileName(const QFileInfo& file) const;
    // The lab's name of a print content, "$CONTENT/<price class>/<content
    // folder>/<content name>"; empty when the template has no file or a part
    // of that path is missing (a plain picture background names nothing the
    // lab holds), so the content is left out of the order.
    static QString contentPathOf(const ETTemplate* tmpl);
    // The warning about a print content whose file has no path.
    static constexpr const char* ContentWithoutPathWarning =
        "merkwürdiger Content ohne Pfad kann nicht an die Produktion übergeben werden";
    // A print content that the lab cannot be given (contentPathOf empty) is
    // left out: a plain picture background, which the page's image carries,
    // is no strange content and only named in the debug output; one without
    // a file is told once per job with the warning above (the order text
    // and the declaration both meet it).
    void noteContentWithoutPath(const ETTemplate* tmpl);
    // The print-content templates of a page's background that are written
    // (page types 0x7F6): a calendar back goes with a normal page's content
    // and a front cover with a calendar front's, so neither is written
    // beside those. Frames are always written when framesAlways; the order
    // is the background's, or ascending page type when byPageType.
    static QList<ETTemplate*> printContentTemplates(ETPhotoFunPage* page, bool framesAlways, bool byPageType);

    // Document units per millimetre.
    static constexpr int UnitsPerMillimetre = 10;

signals:
    // One per step that did the work: the optimizer counts progress by it.
    void didSomeHeavyStuff();
    // The picture the job is working on, for the processing screen.
    void workingOnImage(QImage image);

protected:
    // Takes over what the worker made (names the files, keeps the outcome);
    // true when the work succeeded. Nothing to take here.
    virtual bool storeWorkerResult(ETBackgroundJob* worker);
    // Notes a file that could not be written.
    void noteUnwritten(const QString& file);

private:
    QStringList myUnwritten;
    bool mySkipped = false;
    bool myHeavyStuffDone = false;
    bool myOnCD = false;
    bool myContentWithoutPathTold = false;
};
