/*
 * Builds a program by compiling the same text twice, each time under the defines of one stage.
 * Includes are pasted in by recursion before the compiler sees the text. The version line has to
 * come first, so the prelude goes on top, then the stage, the caller's defines and the file.
 * Uniform locations are looked up at their first use and kept with the program.
 */
#include "Engine/Render/Gl/Program.h"

#include "Platform/Folders.h"

#include <fmt/format.h>

#include <sstream>

namespace Gl {
namespace {

constexpr std::string_view PRELUDE = "#version 300 es\n"
                                     "precision highp float;\n"
                                     "precision highp int;\n"
                                     "precision highp sampler2D;\n"
                                     "precision highp sampler2DShadow;\n";
// One declaration with VARYING serves both stages: it is an output here and an input in the
// fragment stage.
constexpr std::string_view VERTEX_STAGE = "#define VERTEX\n#define VARYING out\n";
constexpr std::string_view FRAGMENT_STAGE = "#define FRAGMENT\n#define VARYING in\n";
constexpr std::string_view INCLUDE = "#include \"";

// `getLog` reads the log of a shader or of a program; the two functions have the same signature. A
// log longer than 1,023 characters is cut.
[[noreturn]] void Fail(std::string_view file, GLuint object, decltype(glGetShaderInfoLog) getLog) {
    char log[1024] = "";
    getLog(object, sizeof log, nullptr, log);
    throw std::runtime_error(fmt::format("The shader '{}' does not compile: {}", file, log));
}

void AttachStage(GLuint program, GLenum stage, const std::string& body, std::string_view file) {
    const std::string source = fmt::format(
        "{}{}{}", PRELUDE, stage == GL_VERTEX_SHADER ? VERTEX_STAGE : FRAGMENT_STAGE, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // goes with the program
    GLint compiled = 0;
    // The shader is only marked for deletion while it is attached, so its status and log can still
    // be read.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        Fail(file, shader, glGetShaderInfoLog);
}

} // namespace

std::string ReadShader(std::string_view file) {
    const Path path = Folders::Assets() / "shaders" / file;
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text)
        throw std::runtime_error(fmt::format("The shader '{}' is missing", path.string()));
    std::string expanded;
    std::istringstream lines(*text);
    // An include must start its line, and what follows the closing quote is dropped. In `#include
    // "mesh.glsl"` the name starts at 10 and the last quote is at 19, which leaves 9 characters.
    // Files must not include each other in a circle, as nothing ends the recursion.
    for (std::string line; std::getline(lines, line);)
        expanded += line.starts_with(INCLUDE)
                        ? ReadShader(line.substr(INCLUDE.size(), line.rfind('"') - INCLUDE.size()))
                        : line + '\n';
    return expanded;
}

Program::Program(std::string_view file, const Defines& defines) {
    std::string body;
    for (const std::string& define : defines)
        body += fmt::format("#define {}\n", define);
    body += ReadShader(file);
    AttachStage(_handle, GL_VERTEX_SHADER, body, file);
    AttachStage(_handle, GL_FRAGMENT_SHADER, body, file);
    glLinkProgram(_handle);
    // Counted before the check, so a program that fails to link counts too.
    ++_made;
    GLint linked = 0;
    glGetProgramiv(_handle, GL_LINK_STATUS, &linked);
    if (!linked)
        Fail(file, _handle, glGetProgramInfoLog);
}

GLint Program::Location(const char* name) const {
    // Compares addresses and not text, which is why names must be literals. The same name at
    // another address only adds a second entry with the same location.
    for (const auto& [known, location] : _locations)
        if (known == name)
            return location;
    // A name that the program lacks is kept as -1, which glUniform calls ignore.
    return _locations.emplace_back(name, glGetUniformLocation(_handle, name)).second;
}

void Program::Set(const char* name, int value) const {
    glUniform1i(Location(name), value);
}

void Program::Set(const char* name, float value) const {
    glUniform1f(Location(name), value);
}

void Program::Set(const char* name, Vec2 value) const {
    glUniform2fv(Location(name), 1, &value.x);
}

void Program::Set(const char* name, Vec3 value) const {
    glUniform3fv(Location(name), 1, &value.x);
}

void Program::Set(const char* name, Vec4 value) const {
    glUniform4fv(Location(name), 1, &value.x);
}

void Program::Set(const char* name, const Mat4& value) const {
    // Not transposed: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* name, std::span<const Vec4> values) const {
    glUniform4fv(Location(name), GLsizei(values.size()), &values.data()->x);
}

} // namespace Gl
