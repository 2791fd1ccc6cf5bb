#pragma once

#include <QString>

namespace screenshots {

// The files a scene works with: the sheet it opens, the picture it saves and, for nobex, where
// the enlarged sheet is written.
struct SceneFiles {
    QString sheet;
    QString picture;
    QString saveAs;
};

void tintMapScene(const SceneFiles& files);
void contourMapScene(const SceneFiles& files);
void modelSheetsScene(const SceneFiles& files);
void outcropSectionScene(const SceneFiles& files);
// The guide's plane with a sequence of three beds laid on it, and a section across them.
void bedSequenceScene(const SceneFiles& files);
void enlargedSheetScene(const SceneFiles& files);
void enlargerScene(const SceneFiles& files);
// The saved map and trace as a GIS shows them, each placed by its own coordinates.
void gisViewScene(const SceneFiles& files);

}  // namespace screenshots
