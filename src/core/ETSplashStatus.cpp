/*
 * Passes status text to the installed display through one slot shared by both functions; with none
 * installed, the text is dropped.
 */
#include "ETSplashStatus.h"

#include "ETInstalledFunction.h"

void ETSplashStatus::show(const QString& text)
{
    const Display display = ETInstalledFunction<ETSplashStatus, ETSplashStatus::Display>::get();
    if (display)
        display(text);
}

void ETSplashStatus::install(Display display)
{
    ETInstalledFunction<ETSplashStatus, ETSplashStatus::Display>::install(std::move(display));
}
