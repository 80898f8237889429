-- The parts the game's celebration effects share, for effect files that read this one with
-- dofile: the caption in the game's gold lettering, the goal fanfare and the end of a
-- reception over the whole screen, which is the same in every venue.

local kGold = { r = 0.91, g = 0.71, b = 0.3 }
local kGoldOutline = { r = 0.29, g = 0.2, b = 0.16 }

-- A text entry in gold lettering with its outline, swelling from 0.8 of its size; the entry
-- gives the text, its size, position, timing and end scale.
function GoldCaption(entry)
  entry.type = "text"
  entry.font = "fonts/monotype_corsiva.mvec"
  entry.color = kGold
  entry.outline = 3
  entry.outlineColor = kGoldOutline
  entry.start_scale = 0.8
  return entry
end

-- The fanfare of a goal reached.
function GoalFanfare()
  return { type = "sound", sound_name = "assets/audio/sfx/goal_reached.ogg", duration = 2 }
end

-- A reception ends well, over the whole screen: fireworks and the caption.
function ReceptionEndFullScreen()
  return {
    {
      type = "particles",
      position = { x = 400, y = 300 },
      particles_script = "fx/pfx_fireworks.lua",
    },
    GoldCaption({
      text = "fxLevelComplete",
      font_size = 60,
      position = { x = 400, y = 260 },
      duration = 3.5,
      fadeout_point = 0.7,
      end_scale = 1.2,
    }),
  }
end
