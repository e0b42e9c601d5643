-- The binding layer's base script library, run when a state starts.
require "Engine.Values"
require "Engine.Events"
require "Engine.Coroutine"
