-- A reception ends well in the barn: music notes dancing over the floor.
sfx_list = {
  {
    type = "particles",
    position = { x = 300, y = 320 },
    particles_script = "fx/pfx_dance_notes.lua",
  },
  {
    type = "particles",
    position = { x = 520, y = 300 },
    particles_script = "fx/pfx_dance_notes.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 140 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
