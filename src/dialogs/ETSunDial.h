#pragma once

#include <QDial>
#include <QImage>

// The angle control of the shadow settings: a dial whose face shows the
// earth in the middle and the sun circling it at the dial's angle (0 below
// the earth, 90 left, 180 above, 270 right), with the earth's night side
// turned away from the sun. A disabled dial shows the earth at night
// without sun. Value, range, wrapping, mouse and keys are those of QDial.
class ETSunDial : public QDial
{
    Q_OBJECT

public:
    explicit ETSunDial(QWidget* parent);
    ~ETSunDial() override;

    // The pictures of the face, each read once per run from the resource
    // folder; a picture that could not be read is null and read again on
    // the next call.
    virtual QImage sunImage();
    virtual QImage earthImage();
    virtual QImage earthAtNightImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QImage cachedPicture(QImage& slot, const QString& name);
};
