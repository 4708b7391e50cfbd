#pragma once
// Counts the renderer's GL calls by kind for RenderStats: draws, clears, blits, state changes,
// uniform uploads and buffer/texture uploads. Include it right after <epoxy/gl.h> in every
// renderer source: it replaces the loader's names of the counted calls by a tally followed by
// the call itself, so a call added anywhere in the renderer is counted without more code.
// (The loader's names are function pointers, epoxy_glXxx; they are called unchanged.)
#include <array>
#include <cstdint>

#ifndef EPOXY_GL_H
#error "GlCounted.h goes after <epoxy/gl.h>: the loader would define the counted names again"
#endif

namespace eng::gl {

enum class CallKind : int { Draw, Clear, Blit, State, Uniform, Upload, Count };

// Calls made on this thread since it started; the renderer takes the difference over a frame.
inline thread_local std::array<int64_t, static_cast<size_t>(CallKind::Count)> tCallTally{};

inline void Tally(CallKind kind) { ++tCallTally[static_cast<size_t>(kind)]; }

}  // namespace eng::gl

#define ENG_GL_COUNTED(kind, call) (::eng::gl::Tally(::eng::gl::CallKind::kind), call)

// Draws.
#undef glDrawArrays
#define glDrawArrays(...) ENG_GL_COUNTED(Draw, epoxy_glDrawArrays(__VA_ARGS__))
#undef glDrawElements
#define glDrawElements(...) ENG_GL_COUNTED(Draw, epoxy_glDrawElements(__VA_ARGS__))
#undef glDrawArraysInstanced
#define glDrawArraysInstanced(...) ENG_GL_COUNTED(Draw, epoxy_glDrawArraysInstanced(__VA_ARGS__))
#undef glDrawElementsInstanced
#define glDrawElementsInstanced(...) ENG_GL_COUNTED(Draw, epoxy_glDrawElementsInstanced(__VA_ARGS__))
#undef glClear
#define glClear(...) ENG_GL_COUNTED(Clear, epoxy_glClear(__VA_ARGS__))
#undef glBlitFramebuffer
#define glBlitFramebuffer(...) ENG_GL_COUNTED(Blit, epoxy_glBlitFramebuffer(__VA_ARGS__))

// State changes: bindings, switches, fixed-function state.
#undef glUseProgram
#define glUseProgram(...) ENG_GL_COUNTED(State, epoxy_glUseProgram(__VA_ARGS__))
#undef glBindTexture
#define glBindTexture(...) ENG_GL_COUNTED(State, epoxy_glBindTexture(__VA_ARGS__))
#undef glActiveTexture
#define glActiveTexture(...) ENG_GL_COUNTED(State, epoxy_glActiveTexture(__VA_ARGS__))
#undef glBindVertexArray
#define glBindVertexArray(...) ENG_GL_COUNTED(State, epoxy_glBindVertexArray(__VA_ARGS__))
#undef glBindFramebuffer
#define glBindFramebuffer(...) ENG_GL_COUNTED(State, epoxy_glBindFramebuffer(__VA_ARGS__))
#undef glBindBuffer
#define glBindBuffer(...) ENG_GL_COUNTED(State, epoxy_glBindBuffer(__VA_ARGS__))
#undef glEnable
#define glEnable(...) ENG_GL_COUNTED(State, epoxy_glEnable(__VA_ARGS__))
#undef glDisable
#define glDisable(...) ENG_GL_COUNTED(State, epoxy_glDisable(__VA_ARGS__))
#undef glDepthMask
#define glDepthMask(...) ENG_GL_COUNTED(State, epoxy_glDepthMask(__VA_ARGS__))
#undef glColorMask
#define glColorMask(...) ENG_GL_COUNTED(State, epoxy_glColorMask(__VA_ARGS__))
#undef glDepthFunc
#define glDepthFunc(...) ENG_GL_COUNTED(State, epoxy_glDepthFunc(__VA_ARGS__))
#undef glCullFace
#define glCullFace(...) ENG_GL_COUNTED(State, epoxy_glCullFace(__VA_ARGS__))
#undef glFrontFace
#define glFrontFace(...) ENG_GL_COUNTED(State, epoxy_glFrontFace(__VA_ARGS__))
#undef glBlendFunc
#define glBlendFunc(...) ENG_GL_COUNTED(State, epoxy_glBlendFunc(__VA_ARGS__))
#undef glBlendFuncSeparate
#define glBlendFuncSeparate(...) ENG_GL_COUNTED(State, epoxy_glBlendFuncSeparate(__VA_ARGS__))
#undef glPolygonOffset
#define glPolygonOffset(...) ENG_GL_COUNTED(State, epoxy_glPolygonOffset(__VA_ARGS__))
#undef glViewport
#define glViewport(...) ENG_GL_COUNTED(State, epoxy_glViewport(__VA_ARGS__))
#undef glScissor
#define glScissor(...) ENG_GL_COUNTED(State, epoxy_glScissor(__VA_ARGS__))
#undef glClearColor
#define glClearColor(...) ENG_GL_COUNTED(State, epoxy_glClearColor(__VA_ARGS__))
#undef glStencilFunc
#define glStencilFunc(...) ENG_GL_COUNTED(State, epoxy_glStencilFunc(__VA_ARGS__))
#undef glStencilOp
#define glStencilOp(...) ENG_GL_COUNTED(State, epoxy_glStencilOp(__VA_ARGS__))
#undef glStencilMask
#define glStencilMask(...) ENG_GL_COUNTED(State, epoxy_glStencilMask(__VA_ARGS__))

// Uniform uploads.
#undef glUniform1i
#define glUniform1i(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform1i(__VA_ARGS__))
#undef glUniform1f
#define glUniform1f(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform1f(__VA_ARGS__))
#undef glUniform2f
#define glUniform2f(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform2f(__VA_ARGS__))
#undef glUniform3f
#define glUniform3f(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform3f(__VA_ARGS__))
#undef glUniform4f
#define glUniform4f(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform4f(__VA_ARGS__))
#undef glUniform1fv
#define glUniform1fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform1fv(__VA_ARGS__))
#undef glUniform2fv
#define glUniform2fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform2fv(__VA_ARGS__))
#undef glUniform3fv
#define glUniform3fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform3fv(__VA_ARGS__))
#undef glUniform4fv
#define glUniform4fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniform4fv(__VA_ARGS__))
#undef glUniformMatrix3fv
#define glUniformMatrix3fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniformMatrix3fv(__VA_ARGS__))
#undef glUniformMatrix4fv
#define glUniformMatrix4fv(...) ENG_GL_COUNTED(Uniform, epoxy_glUniformMatrix4fv(__VA_ARGS__))

// Uploads of vertex and pixel data.
#undef glBufferData
#define glBufferData(...) ENG_GL_COUNTED(Upload, epoxy_glBufferData(__VA_ARGS__))
#undef glBufferSubData
#define glBufferSubData(...) ENG_GL_COUNTED(Upload, epoxy_glBufferSubData(__VA_ARGS__))
#undef glTexImage2D
#define glTexImage2D(...) ENG_GL_COUNTED(Upload, epoxy_glTexImage2D(__VA_ARGS__))
#undef glTexSubImage2D
#define glTexSubImage2D(...) ENG_GL_COUNTED(Upload, epoxy_glTexSubImage2D(__VA_ARGS__))
