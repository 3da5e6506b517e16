#pragma once

#include <QPushButton>
#include <QString>
#include <QUrl>

class ETButtonImageSet;
class QAction;
class QFileInfo;

// The program's picture button. Once it has state pictures it paints only
// the picture of its state (disabled, pressed or checked, mouse over,
// normal) and takes that picture's size; without pictures it is a plain
// push button. While the mouse is over the enabled button it shows a hand
// cursor and reports entering and leaving. It can mirror an action (a click
// triggers it, the button follows its enabled state and, without pictures,
// its text and tool tip) and carry an address reported on click.
class ETPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ETPushButton(QWidget* parent);
    ETPushButton(QWidget* parent, QAction* action);
    // A button with the state pictures of the base name (see setImageName).
    ETPushButton(QWidget* parent, const QString& imageName);
    ~ETPushButton() override;

    // State pictures of a base name in the resource folder's
    // "icons/head/buttons/" (the name may hold sub-folders and "../"):
    // normal name_a.png or else name_normal.png, pressed _c or _down, hover
    // _b or _over, disabled _d or _disabled.
    void setImageName(const QString& name);
    // Replaces the state pictures by a copy of the set.
    void setImages(const ETButtonImageSet& images);
    // Replaces the state pictures by these files; the disabled picture is
    // always derived from the normal one.
    void setImageFiles(const QFileInfo& normal, const QFileInfo& pressed, const QFileInfo& hover);
    // The state pictures; null when the button has none.
    ETButtonImageSet* imageSet() const { return m_images; }

    // The address reported by urlClicked(QUrl) on every click.
    void setUrl(const QUrl& address);
    QUrl url() const { return m_url; }

    // The number sent with mouseOver(int).
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

    // Whether the mouse is over the enabled button.
    bool isHovered() const { return m_hover; }

    virtual void setAction(QAction* action);
    virtual void updateFromAction(QAction* action);

    QSize sizeHint() const override;

public slots:
    // Disabling the button under the mouse gives back its hand cursor.
    virtual void setEnabled(bool on);
    virtual void actionChanged();
    virtual void sendUrlSignal();

signals:
    void mouseOver(int index);
    void mouseOut();
    void urlClicked(const QUrl& theUrl);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A button disabled with its window gives back its hand cursor as well.
    void changeEvent(QEvent* event) override;

private:
    void replaceImages(ETButtonImageSet* images);
    void releaseCursors();
    void endHoverWhenDisabled();

    ETButtonImageSet* m_images = nullptr;
    bool m_hover = false;
    int m_cursorCount = 0;
    int m_index = 0;
    QUrl m_url;
};
