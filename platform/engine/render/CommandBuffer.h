#pragma once

// A list of render commands, recorded in order; headless nothing draws, so a command is
// its record and the render context that executes the buffer keeps what was asked
// (ScriptableRenderContext). Pooled buffers come from CommandBufferPool.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/Matrix4x4.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/math/Math.h"

namespace Engine {

class Material;

enum class RenderBufferLoadAction { Load, Clear, DontCare };
enum class RenderBufferStoreAction { Store, DontCare };

struct RenderCommand {
    enum class Kind {
        GetTemporaryRT,
        ReleaseTemporaryRT,
        SetRenderTarget,
        DrawProcedural,
        Blit,
        SetGlobalTexture,
        SetGlobalFloat,
        SetGlobalVector,
    };
    Kind kind = Kind::Blit;
    int nameID = 0;                // property id (temporaries and globals)
    RenderTargetIdentifier source; // Blit's source, SetGlobalTexture's texture
    RenderTargetIdentifier target; // SetRenderTarget's and Blit's target
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    RenderBufferLoadAction load = RenderBufferLoadAction::Load;
    RenderBufferStoreAction store = RenderBufferStoreAction::Store;
    const Material* material = nullptr;
    int pass = -1;
    int vertexCount = 0;
    Matrix4x4 matrix;
    float4 vector{}; // SetGlobalVector's value; SetGlobalFloat's in x
};

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::vector<RenderCommand> commands;

    void GetTemporaryRT(int nameID, const RenderTextureDescriptor& d, FilterMode filter) {
        RenderCommand c = Make(RenderCommand::Kind::GetTemporaryRT);
        c.nameID = nameID;
        c.descriptor = d;
        c.filter = filter;
        commands.push_back(c);
    }
    void ReleaseTemporaryRT(int nameID) {
        RenderCommand c = Make(RenderCommand::Kind::ReleaseTemporaryRT);
        c.nameID = nameID;
        commands.push_back(c);
    }
    void SetRenderTarget(RenderTargetIdentifier target, RenderBufferLoadAction load, RenderBufferStoreAction store) {
        RenderCommand c = Make(RenderCommand::Kind::SetRenderTarget);
        c.target = target;
        c.load = load;
        c.store = store;
        commands.push_back(c);
    }
    void DrawProcedural(const Matrix4x4& matrix, const Material* material, int pass, int vertexCount) {
        RenderCommand c = Make(RenderCommand::Kind::DrawProcedural);
        c.matrix = matrix;
        c.material = material;
        c.pass = pass;
        c.vertexCount = vertexCount;
        commands.push_back(c);
    }
    // A full-screen copy, through the material's pass (-1: all passes) or plainly without one.
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier target, const Material* material = nullptr,
              int pass = -1) {
        RenderCommand c = Make(RenderCommand::Kind::Blit);
        c.source = source;
        c.target = target;
        c.material = material;
        c.pass = pass;
        commands.push_back(c);
    }
    void SetGlobalTexture(int nameID, RenderTargetIdentifier texture) {
        RenderCommand c = Make(RenderCommand::Kind::SetGlobalTexture);
        c.nameID = nameID;
        c.source = texture;
        commands.push_back(c);
    }
    void SetGlobalFloat(int nameID, float value) {
        RenderCommand c = Make(RenderCommand::Kind::SetGlobalFloat);
        c.nameID = nameID;
        c.vector = {value, 0.0f, 0.0f, 0.0f};
        commands.push_back(c);
    }
    void SetGlobalVector(int nameID, float4 value) {
        RenderCommand c = Make(RenderCommand::Kind::SetGlobalVector);
        c.nameID = nameID;
        c.vector = value;
        commands.push_back(c);
    }
    void Clear() { commands.clear(); }

private:
    static RenderCommand Make(RenderCommand::Kind kind) {
        RenderCommand c;
        c.kind = kind;
        return c;
    }
};

// Buffers handed out by name and given back; outstanding() counts the ones not given back.
struct CommandBufferPool {
    static CommandBuffer* Get(const std::string& name);
    static void Release(CommandBuffer* buffer);
    static int outstanding();
};

} // namespace Engine
