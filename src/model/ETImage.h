// One picture file as an item of the document model. It reads everything
// about the picture from its metadata record and tells views when a size
// class of its decoded picture changed.
#pragma once

#include "ETImageCacheSizeDescription.h"

#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QSize>

class ETMetaData;

class ETImage : public QObject
{
    Q_OBJECT

public:
    // id -1 takes the next running number.
    ETImage(const QFileInfo& file, int id = -1);
    ~ETImage() override;

    int id() const { return m_id; }
    ETMetaData* metaData() const { return m_metaData; }

    // The current file (the one inside the metadata record).
    QFileInfo fileInfo() const;
    QString absoluteFilePath() const;
    // The pixel size as displayed (transposed for the orientations 5 to 8).
    QSize size() const;
    // The capture time; reading it loads the metadata on first use.
    QDateTime dateTime() const;
    bool isEditedByPhotoEditor() const;

    // Whether the lab's automatic image correction is wanted for this picture.
    bool useABK() const { return m_useABK != 0; }
    void setUseABK(bool on) { m_useABK = on ? 1 : 0; }
    bool isBroken() const { return m_broken != 0; }

    // Initial automatic-correction flag of new pictures (the editor
    // preference "ABK"; on unless set otherwise).
    static void setDefaultUseABK(bool on);
    static bool defaultUseABK();

    // Called by the image cache after it stored a newly loaded class.
    virtual void emitImageDataChanged(ETImageCacheSizeDescription sizeClass);

signals:
    void imageDataChanged(ETImage* image, ETImageCacheSizeDescription sizeClass);

private:
    int m_id = 0;
    QFileInfo m_sourceFile;
    ETMetaData* m_metaData = nullptr;
    int m_useABK = 1;
    int m_broken = 0;
};
