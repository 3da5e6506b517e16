#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

// The picture display of the processing screen: the picture the order
// preparation works on, at most 300 x 300 pixels. Page PDFs are not shown;
// the previous picture stays.
class ETProcessOrderWidgetPrepare : public QLabel
{
    Q_OBJECT

public:
    static constexpr int PictureSize = 300;

    explicit ETProcessOrderWidgetPrepare(QWidget* parent = nullptr);
    ~ETProcessOrderWidgetPrepare() override;

public slots:
    void showImage(const QString& filename);
    void showImage(const QImage& image);
};
