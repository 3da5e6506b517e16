// Precompiled header of the library: the Qt headers nearly every file uses.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtXml>
#endif
