// The options of a picture DVD slideshow: its title, how long each picture
// is shown and the show's music/effects theme, with the lab's table of
// theme numbers. Each DVD item makes one; the DVD page edits it.
#pragma once

#include <QString>
#include <QStringList>

class ETDVDOptions
{
public:
    ETDVDOptions();

    QString title() const { return myTitle; }
    void setTitle(const QString& title) { myTitle = title; }
    // Seconds each picture is shown.
    int imageDuration() const { return myImageDuration; }
    void setImageDuration(int seconds) { myImageDuration = seconds; }
    QString theme() const { return myTheme; }
    void setTheme(const QString& theme) { myTheme = theme; }

    // The theme names the lab knows, in ascending name order.
    static QStringList themeNames();
    // The lab's number of a theme (letter case ignored); 0 for a name the
    // lab does not know.
    static int themeNumber(const QString& name);
    int currentThemeNumber() const { return themeNumber(myTheme); }

private:
    QString myTitle;
    int myImageDuration = 15;
    QString myTheme;
};
