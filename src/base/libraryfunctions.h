#pragma once

namespace vordana {

// Functions looked up in a shared library that the program opens when it is
// first needed rather than linking it at start. A library that opened and
// had every function asked for stays open for the rest of the program;
// otherwise it is closed again and none of its functions may be used.
class LibraryFunctions {
public:
    explicit LibraryFunctions(const char *fileName);
    ~LibraryFunctions();
    LibraryFunctions(const LibraryFunctions &) = delete;
    LibraryFunctions &operator=(const LibraryFunctions &) = delete;

    template<typename Function>
    LibraryFunctions &find(const char *name, Function *&function)
    {
        function = complete_ ? reinterpret_cast<Function *>(symbol(name)) : nullptr;
        complete_ = function != nullptr;
        return *this;
    }
    // True when the library opened and every function was found; it then
    // stays open.
    bool keep();

private:
    void *symbol(const char *name) const;

    void *library_;
    bool complete_;
};

} // namespace vordana
