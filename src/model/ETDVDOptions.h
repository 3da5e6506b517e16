// The options of a picture DVD slideshow: its title, how long each picture
// is shown and the show's theme. Each DVD item makes one.
#pragma once

#include <QString>

class ETDVDOptions
{
public:
    ETDVDOptions();

    QString title() const { return myTitle; }
    void setTitle(const QString& title) { myTitle = title; }
    int secondsPerPicture() const { return mySecondsPerPicture; }
    void setSecondsPerPicture(int seconds) { mySecondsPerPicture = seconds; }
    QString theme() const { return myTheme; }
    void setTheme(const QString& theme) { myTheme = theme; }

private:
    QString myTitle;
    int mySecondsPerPicture = 15;
    QString myTheme;
};
