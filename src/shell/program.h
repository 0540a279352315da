#pragma once

namespace vordana {
namespace data {
class TDataModule1;
}
namespace assistant {
class TAgentForm;
}
namespace people {
class TForm19_NewStudent;
}
namespace session {
class TForm22_LessonTree;
}
namespace shell {

class TForm1;
class TForm21_Login;
class TForm10_ColorResolution;

// The long-lived windows and modules of one run, created once at start-up
// in a fixed order. Windows reach each other through here when they need
// to, as the parts are created one after the other.
struct Program {
    TForm1 *mainWindow = nullptr;
    data::TDataModule1 *dataModule = nullptr;
    assistant::TAgentForm *agentForm = nullptr;
    TForm21_Login *login = nullptr;
    people::TForm19_NewStudent *newStudent = nullptr;
    TForm10_ColorResolution *colorResolution = nullptr;
    session::TForm22_LessonTree *lessonTree = nullptr;

    static Program &instance()
    {
        static Program program;
        return program;
    }
};

inline Program &program()
{
    return Program::instance();
}

} // namespace shell
} // namespace vordana
