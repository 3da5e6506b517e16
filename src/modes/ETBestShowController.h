#pragma once

#include <QList>
#include <QObject>

class ETImage;

// The photo viewer: shows a list of pictures from a start picture with a
// set of features (bit n for feature n). Until the viewer's screens are
// built it keeps what it was asked to show.
class ETBestShowController : public QObject
{
    Q_OBJECT

public:
    static ETBestShowController* instance();

    // Starts the viewer on the pictures (not owned) at the start picture
    // (null: the first).
    void start(int features, const QList<ETImage*>& images, ETImage* startImage);

    int features() const { return m_features; }
    QList<ETImage*> images() const { return m_images; }
    ETImage* startImage() const { return m_startImage; }
    int startCount() const { return m_starts; }

signals:
    void started();

private:
    ETBestShowController() = default;

    int m_features = 0;
    QList<ETImage*> m_images;
    ETImage* m_startImage = nullptr;
    int m_starts = 0;
};
