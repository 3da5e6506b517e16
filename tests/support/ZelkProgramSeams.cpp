// The program's seams for the tests of an executable that links the whole
// program: the lower levels reach the canvas, the editor, the online
// services, the order processing and the program's own accesses as they do in
// the program. Linked as objects into such an executable, this file hands its
// installer to ZelkTest::prepareEnvironment() while the executable starts.
#include "ZelkTest.h"

#include "ETApplicationCartIntake.h"
#include "ETApplicationPictureAccess.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOnlineServiceAccess.h"
#include "ETOptimizeJobMaker.h"
#include "ETPhotoFunCanvasEditorAccess.h"
#include "ETPhotoFunEditorAccess.h"

namespace {

// The document's steps, new texts' settings and the editor's pages, theme,
// tool bars and undo stack are the editor's, as in the program; the products
// and picture lists reach no edited document unless a test installs the
// editor's whole access.
class ZelkProgramSeamsDocumentAccess : public ETPhotoFunEditorAccess
{
public:
    ETController* controller() const override { return nullptr; }
    ETPhotoFunModel* currentModel() const override { return nullptr; }
    void refillPageCounts() override {}
};

void zelkProgramSeamsInstall()
{
    // The document makes and places its canvas items through the canvas, as in the program.
    ETGraphicsCanvasMaker::install();
    // The document's undoable steps reach the undo manager through the editor's access.
    static ZelkProgramSeamsDocumentAccess documentAccess;
    ETEditorAccess::install(&documentAccess);
    // The canvas reaches the editor through the editor's access, as in the program.
    ETPhotoFunCanvasEditorAccess::install();
    ETOnlineServiceAccess::install();
    // The picture lists and the editor reach the photo viewer, the online
    // search and the download through the program's access.
    ETApplicationPictureAccess::install();
    // The editor puts its products into the program's cart.
    ETApplicationCartIntake::install();
    // Item numbers, order files and product jobs come from the order processing, as in the program.
    ETImageDiskHandling::install(ETImageDiskHandlingPool::instance());
    ETOptimizeJobMaker::install();
}

[[maybe_unused]] const bool zelkProgramSeamsSet = (ZelkTest::setProgramSeams(&zelkProgramSeamsInstall), true);

} // namespace
