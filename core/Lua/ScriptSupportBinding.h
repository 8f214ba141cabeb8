#pragma once

// Script binding of the script support API and the components scripts reach with it:
//   LuaAssist           every operation (lists are handed as new tables; GetVertorArray
//                       of a negative length is a script error; GetTimeStamp takes a
//                       table {year, month, day, hour, minute, second, millisecond});
//   LuaOpreate          every read with text and integer keys; getEnum gives the number,
//                       getEnumByString(table, key, enumTable) looks the name up in a
//                       table of member names and values; the three position setters;
//   Engine.Tween        Kill, IsActive; Engine.Mesh (New, vertices); Engine.Animation
//                       (AddClip, states); Engine.UI.Text (text, fontSize), Engine.UI.Image
//                       (sprite, fillAmount), Engine.UI.InputField (text, EndEdit);
//   Engine.Color32      r, g, b, a (0..255);
//   ThirdTools.Gradient topColor, bottomColor (Engine.Color32), topColor2, bottomColor2
//                       (Engine.Color); ThirdTools.MultiGradient colors (a list of
//                       Engine.Color, checked whole when set), gradientType (0, 1).
// Bound after FrameworkToolsBinding, which registers Engine.Color.

namespace Lua {
class LuaState;
}

struct ScriptSupportBinding {
    static void Bind(Lua::LuaState& state);
};
