#pragma once

#include "ETBackgroundJob.h"

#include <QList>

class ETImage;

// Reads the metadata of a list of pictures on a worker thread, so that
// sorting by capture date can follow without blocking the user interface.
// The pictures are not owned.
class ETLoadExifBackgroundJob : public ETBackgroundJob
{
    Q_OBJECT
public:
    explicit ETLoadExifBackgroundJob(const QList<ETImage*>& images);
    ~ETLoadExifBackgroundJob() override;

    // One step per picture.
    int steps() const override;

protected:
    void run() override;

private:
    const QList<ETImage*> m_images;
};
