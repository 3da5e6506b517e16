#pragma once

#include <QLabel>
#include <QMap>
#include <QPixmap>

// The star rating of the photo viewer: a strip of five stars shown as one
// picture. Moving the pointer over it previews the rating under the
// pointer; releasing a mouse button sets it. Ratings run from 0 to 5; -1
// means that no rating is possible and shows a greyed strip.
class ETRatingEdit : public QLabel
{
    Q_OBJECT

public:
    explicit ETRatingEdit(QWidget* parent);
    ~ETRatingEdit() override;

    int rating() const { return m_rating; }
    // Writes the stored rating without showing or reporting it. The photo
    // viewer stores -1 before it sets the next picture's rating, so that
    // setRating() then always shows and reports, even for the same value.
    void storeRating(int value) { m_rating = value; }

    // The rating under a pointer x position in widget pixels.
    int ratingAt(int x) const;

public slots:
    // Clamps to -1..5, shows the value and reports a change.
    void setRating(int theRating);

signals:
    void ratingChanged(int rating);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showRating(int value);

    int m_rating = 0;
    QMap<int, QPixmap> m_pictures;
};
