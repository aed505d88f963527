// A shader program from one file in assets/shaders. The file holds both stages, under
// `#ifdef VERTEX` and `#ifdef FRAGMENT`, declares what passes between them as `VARYING`, may
// `#include "other.glsl"`, and leaves out the version and the precision.
#pragma once

#include "Engine/Render/Gl/Gl.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace Gl {

// The file's text with its includes in place. Throws, naming the file, when one is missing.
std::string ReadShader(std::string_view file);

// Each is what follows a `#define`.
using Defines = std::vector<std::string>;

class Program {
public:
    // Throws, naming the file, when it is missing or does not compile.
    explicit Program(std::string_view file, const Defines& defines = {});

    void Use() const { glUseProgram(_handle); }

    // How many have been made since the start. Each stalls the frame that first needs it.
    static int Made() { return _made; }

    // While in use. `name` is a string literal; one that the program lacks is ignored.
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, Vec2 value) const;
    void Set(const char* name, Vec3 value) const;
    void Set(const char* name, Vec4 value) const;
    void Set(const char* name, const Mat4& value) const;
    void Set(const char* name, std::span<const Vec4> values) const;

private:
    GLint Location(const char* name) const;

    static inline int _made = 0;

    Handle _handle{Kind::Program};
    mutable std::vector<std::pair<const char*, GLint>> _locations;
};

// One file under different defines, each compiled when first asked for.
class Variants {
public:
    // Throws at once when the file is missing.
    explicit Variants(std::string file) : _file(std::move(file)) { ReadShader(_file); }

    const Program& With(const Defines& defines) {
        return _programs.try_emplace(defines, _file, defines).first->second;
    }

private:
    std::string _file;
    std::map<Defines, Program> _programs;
};

} // namespace Gl
