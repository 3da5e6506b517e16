// One picture file as an orderable item: a photo that the user prints, puts
// on a page or burns on a DVD. It knows its file, reads everything else
// about the picture from its metadata record, hands out decoded pictures in
// the image cache's size classes, tells how well it suits a product and
// writes its order XML, order-description lines and HTML preview. The item
// registry hands out one picture per file path and owns it.
#pragma once

#include "ETImageCacheSizeDescription.h"
#include "ETOrderableItem.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <atomic>

class ETMetaData;

class ETImage : public ETOrderableItem
{
    Q_OBJECT

public:
    // id -1 takes the next running number.
    ETImage(const QFileInfo& file, int id = -1);
    ~ETImage() override;

    ETMetaData* metaData() const { return m_metaData; }
    // Replaces the metadata record (the picture takes it over).
    void setMetaData(ETMetaData* metaData);

    // Answers to the item operations.
    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;
    bool isImage() override;
    bool acceptsProduct(ETProductAbstract* product) override;
    bool isOrderableInKeyAccount(int keyAccount) override;
    void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product, int pos,
                            ETAPMBill* bill) override;
    QStringList orderTxtLines() override;
    QStringList htmlPreview() override;
    int quality(ETProductAbstract* product) override;
    ETImageList images() override;
    double resolutionFactor(ETProductAbstract* product) override;

    // Pictures from the image cache. mode: ETImageCacheLoadMode; variant: the
    // cache's effect number (0 for the plain picture); a null record means
    // the picture's own.
    virtual QImage fullImage(int variant);
    virtual QImage imageForSize(const QSize& size, int variant);
    virtual QImage imageForSize(const QSize& size, int mode, int variant, ETMetaData* metaData);
    virtual QImage imageForSize(const QSize& size, int mode, ETMetaData* metaData, int variant);
    virtual QImage fullImage(int mode, int variant, ETMetaData* metaData);
    virtual QImage fullImage(int mode, ETMetaData* metaData, int variant);
    virtual QImage thumbnail(int mode);
    virtual QImage thumbnail();
    // The full picture decoded now, else smaller ones (divisor 2 to 16); the
    // divisor reached (1 at once, 32 when nothing decoded) goes to divisor.
    virtual QImage fullImageWithFallback(int* divisor, int variant);
    // "order_part_id", "filename", "filesize", "text", "type" "file".
    virtual void writeOrderPart(QDomDocument& doc, QDomElement& part, int partId);
    // min(width / required width, height / required height); 1.0 when
    // nothing is required.
    virtual double resolutionFactorFor(const QSize& required);
    // Keeps the picture's file in the folder (see the .cpp); true unless a
    // copy failed.
    virtual bool copyToFolder(const QDir& dir);
    // A save that failed takes back the copy it made: the picture shows from
    // the file it showed from before again (the copy is about to go).
    void returnToFile(const QFileInfo& former);
    // Called by the image cache after it stored a newly loaded class.
    virtual void emitImageDataChanged(ETImageCacheSizeDescription sizeClass);
    virtual QImage cachedImage(ETImageCacheSizeDescription sizeClass, int mode, int variant, ETMetaData* metaData);
    // The class that suits the size's longer side (up to 200 thumbnail, 500
    // medium, 1000 high, else full), scaled to the size.
    virtual QImage imageForSize(const QSize& size, Qt::TransformationMode transformation, Qt::AspectRatioMode aspect,
                                int mode, int variant, ETMetaData* metaData, bool* placeholder);

    // The size class imageForSize fetches for a size.
    static ETImageCacheSizeDescription sizeClassFor(const QSize& size);

    // The pixel size as displayed (transposed for the orientations 5 to 8).
    QSize size() const;
    // 4 square, 2 wider than high, 1 otherwise.
    int shape() const;
    double aspectRatio() const;
    // The current file (the one inside the metadata record).
    QFileInfo fileInfo() const;
    QString absoluteFilePath() const;
    QString suffix() const;
    QFileInfo sourceFile() const { return m_sourceFile; }

    QDateTime dateTime() const;
    int orientation() const;
    int rating() const;
    void setRating(int rating);
    QStringList keywords() const;
    void setKeywords(const QStringList& keywords);
    QString title() const;
    void setTitle(const QString& title);
    double sharpness() const;
    void setSharpness(double value);
    double exposure() const;
    void setExposure(double value);
    double colorfulness() const;
    void setColorfulness(double value);
    QColor averageColor() const;
    void setAverageColor(const QColor& colour);
    // The address the picture was fetched from; empty for local pictures.
    QUrl sourceUrl() const;
    bool isEditedByPhotoEditor() const;

    // Next orientation: 1 (or -1) -> 6 -> 3 -> 8 -> 1 clockwise, the other
    // way counter-clockwise, 0 for mirrored values; drops the cached classes
    // and emits itemChanged. The file is not touched.
    void rotate(bool clockwise);
    void writeMetaData();

    void setMasterImage(ETImage* master) { m_masterImage = master; }
    // Follows the master links to the first picture without a master.
    ETImage* masterImage();

    int bookReferences() const { return m_bookReferences; }
    void addBookReferences(int delta);
    // The copy the picture shows from is about to go (the cart removes the
    // copy of a product it no longer holds): the picture shows its own file
    // again when that is there, and is no longer found as the copy. False
    // when it showed no copy or its own file is gone.
    bool leaveCopy();
    void clearBookReferences();

    // Drops every cached class, then emits imageDataChanged for 1, 2, 4, 8.
    void invalidateCachedImages();
    // Whether the picture's file became another since the picture first saw
    // it (its size or modification time changed: a file still being written
    // into the folder when its thumbnail was made): the record is read anew
    // and the cached pictures are dropped, so that they are made from the
    // whole file. The file is looked at no more than once in minInterval
    // milliseconds. GUI thread only.
    bool followFileOnDisk(int minInterval = 0);
    // The same with the file's status already read by the caller (a folder
    // pass that also asked whether the file is still there).
    bool followFileOnDisk(const QFileInfo& file);
    // A width x width sample of the thumbnail in the picture's proportions.
    QImage scaledImage(int width);
    // "FILE<n>=<order file name>" (<n> empty for 1).
    QStringList orderFileLines(int n);
    // The order file name: the id zero-padded to eight digits + ".jpg".
    QString orderFileName() const;
    // Writes the picture as JPEG (quality 100) with the metadata.
    static bool saveImage(const QString& path, const QImage& image, ETMetaData* metaData);

    // Whether the lab's automatic image correction is wanted for this picture.
    bool useABK() const { return m_useABK != 0; }
    void setUseABK(bool on) { m_useABK = on ? 1 : 0; }
    bool isBroken() const { return m_broken != 0; }
    // Whether the picture's file stops short of its end (a JPEG or PNG cut
    // off on the way) or holds corrupt coded data (a JPEG overwritten in
    // its middle): it decodes only in part, the rest comes out grey or
    // garbled. Found out from the file on first asking and kept until the
    // cached pictures are dropped.
    bool isDamaged() const;
    // The same, but the window's thread does not wait for the file to be
    // decoded (nor, beyond ETPictureFileCheck::QuickFileBytes, read): a
    // worker does it, and the picture counts as whole until it has; a
    // damage it finds is announced as a change of the picture's data, so
    // that its frames look again. For the window's many askers (frames,
    // their quality); any other thread gets isDamaged().
    bool isDamagedWithoutWaiting() const;
    // The file check behind isDamaged(), for any file.
    static bool fileIsDamaged(const QString& path);
    // isDamaged() for many pictures at once: the ones not known yet are
    // checked side by side on as many threads as the machine has, so that
    // a drop or an order of many photos waits for a few decodes, not for
    // each in a row. Afterwards isDamaged() answers each without waiting.
    // Again: what was found out before is forgotten first, so that a file
    // spoilt since (by another program, on the disk) is found before it is
    // sent.
    static void checkDamage(const QList<ETImage*>& pictures, bool again = false);
    // Whether the picture is known to be damaged or its file stops short
    // (the quick look at its structure, no decode). For the assistants,
    // which go through hundreds of photos before they start: a photo whose
    // coded data are damaged inside is found by its frame's check and
    // refused at ordering.
    bool isDamagedAsFarAsKnown() const;
    // Whether the picture cannot be printed as it is: no loader read it
    // (broken) or its file is damaged (asked without waiting).
    bool isUnusable() const { return isBroken() || isDamagedWithoutWaiting(); }
    // The colour effect of the photo viewer that made the picture's pixels
    // (0 none, else the viewer's effect code): a picture the viewer saved
    // with sepia, or an order's copy kept with it, shows that effect chosen
    // when it is shown again. Kept for this run only.
    int colourEffect() const { return m_colourEffect; }
    void setColourEffect(int code) { m_colourEffect = code; }

    // Initial automatic-correction flag of new pictures (the editor
    // preference "ABK"; on unless set otherwise).
    static void setDefaultUseABK(bool on);
    static bool defaultUseABK();

public slots:
    void emitImageIsBroken(const QString& absoluteFilePath);

signals:
    void exifIsLoaded(ETImage* image);
    void imageDataChanged(ETImage* image, ETImageCacheSizeDescription sizeClass);
    void imageIsBroken(const QString& absoluteFilePath);

private:
    void loadMetaData();

    int m_reserved1 = 0;
    QFileInfo m_sourceFile;
    int m_bookReferences = 0;
    ETImage* m_masterImage = nullptr;
    QImage m_scaledImage;
    ETMetaData* m_metaData = nullptr;
    int m_useABK = 1;
    int m_reserved2 = 0;
    int m_broken = 0;
    // 0 not known yet, 1 whole, 2 damaged, 3 being found out by a worker,
    // 4 found damaged off the picture's thread, its frames not told yet;
    // asked from any thread.
    mutable std::atomic<int> m_damaged{0};
    // Counts the times the file may have become another: a worker's answer
    // about an earlier file is dropped.
    std::atomic<int> m_damageGeneration{0};
    int m_colourEffect = 0;
    // The file as last seen: its path, size and modification time (ms), and
    // when it was looked at (ms of the steady clock; 0 never).
    QString m_stampPath;
    qint64 m_stampSize = -1;
    qint64 m_stampTime = 0;
    qint64 m_stampLookedAt = 0;
};
