#include "app/program_entry.h"

#include "app/global_objects.h"
#include "app/main_menus.h"
#include "app/start_window.h"
#include "runtime/exit_routine.h"
#include "runtime/fatal.h"
#include "runtime/message_loop.h"
#include "ui/toolkit_start.h"

namespace skelvane {

void InitGlobals() {
    CreateGlobalObjects();
    AllocGlobalArrays();
}

void OnProgramExit() {
    ReleaseGlobalObjects();
    // The start window's popup menus are no menu bar: nothing destroys them with the window.
    DestroyMainMenus();
    FreeGlobalArrays();
    ui::ToolkitShutdown();  // last: the objects above hold GDI+ handles
}

void ApplicationPrepare() {}

int ApplicationStart() {
    ApplicationPrepare();
    return 0;
}

int ProgramEntry() {
    InitGlobals();
    rt::RegisterExitRoutine(OnProgramExit);
    ui::ToolkitStart();
    ApplicationStart();
    if (!CreateStartWindow()) rt::FatalError("载入启动窗口失败");
    rt::RunMessageLoop();
    return 0;
}

void ExitWithCode(int exitCode) { rt::EndProgram(exitCode); }

}  // namespace skelvane
