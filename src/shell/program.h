#pragma once

namespace vordana {
namespace data {
class TDataModule1;
}
namespace assistant {
class TAgentForm;
}
namespace session {
class TForm2_Test;
class TForm22_LessonTree;
class TDataModuleResults;
}
namespace shell {

// The modules and windows the session windows reach for, filled once at
// start-up by main. Every other window gets what it uses through its
// constructor.
struct Program {
    data::TDataModule1 *dataModule = nullptr;
    assistant::TAgentForm *agentForm = nullptr;
    session::TForm2_Test *sessionWindow = nullptr;
    session::TForm22_LessonTree *lessonTree = nullptr;
    session::TDataModuleResults *resultsModule = nullptr;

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
