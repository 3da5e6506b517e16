#include "ETLoadExifBackgroundJob.h"

#include "ETImage.h"

ETLoadExifBackgroundJob::ETLoadExifBackgroundJob(const QList<ETImage*>& images)
    : ETBackgroundJob(0)
    , m_images(images)
{
}

ETLoadExifBackgroundJob::~ETLoadExifBackgroundJob() = default;

int ETLoadExifBackgroundJob::steps() const
{
    return m_images.size();
}

void ETLoadExifBackgroundJob::run()
{
    // Progress is reported in batches of 21 pictures; the pings of a whole
    // run add up to the number of pictures.
    int done = 0;
    for (ETImage* image : m_images) {
        image->dateTime(); // loads the picture's metadata record
        ++done;
        if (done > 20) {
            emit ping(done);
            done = 0;
        }
        if (isCancelled())
            return;
    }
    if (done > 0)
        emit ping(done);
}
