#pragma once

#include <QImage>
#include <QPair>
#include <QString>
#include <QWidget>

class ETStartScreenAbstract;

// The page of program mode 0: reads the start-screen layout file, hosts the
// start screen it describes (freely placed or listed) and paints the
// layout's background picture behind it. A layout file that cannot be read
// or parsed is reported to the user; the page then has no content and the
// program start ends.
class ETStartPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETStartPageWidget(QWidget* parent);
    ~ETStartPageWidget() override;

    // The hosted start screen; null when the layout could not be read.
    ETStartScreenAbstract* content() const { return m_content; }
    QImage background() const { return m_background; }
    // The full name of the layout file read.
    QString layoutFile() const { return m_layoutFile; }

    // Reads the layout file now and starts reading its pictures on the
    // thread pool, for a page built soon after: the program calls it before
    // its splash screen shows, so that the pictures are read while the
    // window system shows it. The next page built from the same file takes
    // the document and the pictures over; a file that cannot be read is
    // left to the build, which reports it.
    static void readLayoutAhead();

    // Title and text of the box for a layout file that could not be read:
    // a parse error with a line (other than 0) names file, line and the
    // parser's message, everything else says the file was not found.
    static QPair<QString, QString> layoutErrorTexts(const QString& file, int line, const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ETStartScreenAbstract* m_content = nullptr;
    QImage m_background;
    QString m_layoutFile;
    // The start screen's pictures read ahead are kept for the first paint.
    bool m_picturesHeld = false;
};
