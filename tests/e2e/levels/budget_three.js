{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 6,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "obstacles": []
  },
  "grid_starting_2": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 6,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "obstacles": []
  }
 }
}
